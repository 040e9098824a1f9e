/*
 * Folds a mount table's text into a drive mask: read_mount_entries hands each entry to add_drive
 * through an untyped context.
 */
#include "mount_table/mount_table.hpp"

#include <stddef.h>
#include <stdint.h>

#include "drive_letter.hpp"
#include "mount_table/mountinfo.hpp"
#include "mount_table/wsl_rules.hpp"

namespace {

struct Drives {
    ShareLookup lookup;
    uint32_t mask;
};

void add_drive(MountEntry const& entry, void* context)
{
    Drives& drives = *static_cast<Drives*>(context);
    int const drive = wsl_drive(entry, drives.lookup);
    // Drive 2 (C) sets 0x4, again if repeated; no_drive is negative and must not reach the shift.
    if (drive != no_drive) drives.mask |= 1U << drive;
}

}  // namespace

uint32_t drives_in_mount_table(char const* text, size_t size, ShareLookup lookup)
{
    Drives drives{lookup, 0};
    read_mount_entries(text, size, add_drive, &drives);
    return drives.mask;
}
