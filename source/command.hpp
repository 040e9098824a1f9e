#pragma once

#include <stdio.h>

#include "drives.hpp"

// Writes the verdict for the drive letter in argv[1] to out and returns the exit status.
int ostrel(int argc, char const* const* argv, DriveQuery query, FILE* out);
