#pragma once

#include <stdint.h>

// The logical drives: bit n of mask is set when drive 'A' + n exists.
struct DriveSet {
    uint32_t mask;
    bool failed;     // the system could not tell; mask is then 0
    uint32_t error;  // when failed: errno on Linux, GetLastError() on Windows
};

using DriveQuery = DriveSet (*)();

// Asks the platform for its logical drives, once, without touching any drive.
DriveSet query_drives();
