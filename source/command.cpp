#include "command.hpp"

#include "build_info.hpp"
#include "drive_letter.hpp"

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

}  // namespace

int ostrel(int argc, char const* const* argv, DriveQuery query, FILE* out)
{
    // No argument, or an empty one as "%DRIVE%" gives with DRIVE unset: no drive is named.
    char const typed = argc < 2 ? '\0' : argv[1][0];
    if (typed == '\0') {
        print_usage(out);
        return -2;
    }
    DriveSet const drives = query();
    if (drives.failed) {
        fprintf(out, "Ostrel is Failed(GetLogicalDrives Error:%d)\n", static_cast<int>(drives.error));
        return -1;
    }
    int const index = drive_index(typed);
    bool const available = index >= 0 && (drives.mask >> index & 1U) != 0;
    fprintf(out, available ? "%c: is available.\n" : "%c: is not available.\n", typed);
    return available ? 1 : 0;
}
