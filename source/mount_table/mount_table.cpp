#include "mount_table/mount_table.hpp"

#include <stddef.h>
#include <stdint.h>

#include "drive_letter.hpp"
#include "mount_table/mountinfo.hpp"
#include "mount_table/wsl_rules.hpp"

uint32_t drives_in_mount_table(char const* text, size_t size, ShareLookup lookup)
{
    uint32_t mask = 0;
    MountinfoScan table = scan_mountinfo(text, size);
    MountEntry entry{};
    while (next_mount_entry(table, entry)) {
        int const drive = wsl_drive(entry, lookup);
        if (drive != no_drive) mask |= 1U << drive;
    }
    return mask;
}
