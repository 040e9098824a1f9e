#pragma once

#include <stddef.h>
#include <stdint.h>

#include "mount_table/wsl_rules.hpp"

// The drives that the entries of a /proc/self/mountinfo text name by WSL's rules (see
// wsl_drive), as a drive mask.
uint32_t drives_in_mount_table(char const* text, size_t size, ShareLookup lookup);
