#pragma once

#include <stdio.h>

#include "drives.hpp"

// The exit statuses, which batch files read as %ERRORLEVEL%; Linux reports -1 and -2
// as 255 and 254.
enum ExitStatus : int {
    status_usage = -2,
    status_query_failed = -1,
    status_not_available = 0,
    status_available = 1,
};

// Writes the verdict for the drive letter in argv[1] to out and returns the exit status.
// Of the arguments only argv[1][0] is read, and nothing past it. When that names no
// drive (no argument, an empty one, or a switch) the usage text is written and query
// is not called; otherwise query is called once, before the verdict.
int ostrel(int argc, char const* const* argv, DriveQuery query, FILE* out);
