#include "command.hpp"

#include <stdio.h>

#include "build_info.hpp"
#include "drive_letter.hpp"
#include "drives.hpp"

namespace {

void print_usage(FILE* out)
{
    // The maker's texts may hold '%', so none of these lines is a format.
    fputs("Ostrel (Check Drive's Letter)\n", out);
    fputs("Return 0:Drive is Not Available\n", out);
    fputs("       1:Drive is Available\n", out);
    fputs("  " OSTREL_RIGHTS "\n", out);
    fputs("    URL:" OSTREL_URL "\n", out);
    fputs("    E-mail:" OSTREL_EMAIL "\n", out);
}

// No argument, an empty one as "%DRIVE%" gives with DRIVE unset, or a switch: "-h",
// "--help" and "/?" are what users type for help, and no drive letter starts so.
bool names_no_drive(char typed)
{
    return typed == '\0' || typed == '-' || typed == '/';
}

}  // namespace

int ostrel(int argc, char const* const* argv, DriveQuery query, FILE* out)
{
    char const typed = argc < 2 ? '\0' : argv[1][0];
    if (names_no_drive(typed)) {
        print_usage(out);
        return status_usage;
    }
    DriveSet const drives = query();
    if (drives.failed) {
        // GetLogicalDrives is named on Linux too: scripts match these words on every platform.
        fprintf(out, "Ostrel is Failed(GetLogicalDrives Error:%d)\n", static_cast<int>(drives.error));
        return status_query_failed;
    }
    int const index = drive_index(typed);
    bool const available = index != no_drive && (drives.mask >> index & 1U) != 0;
    fprintf(out, available ? "%c: is available.\n" : "%c: is not available.\n", typed);
    return available ? status_available : status_not_available;
}
