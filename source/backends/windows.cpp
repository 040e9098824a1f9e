/*
 * Gives the Windows drive mask, or GetLastError's code when the mask is zero.
 */
#include <windows.h>

#include "drives.hpp"

DriveSet query_drives()
{
    DWORD const mask = GetLogicalDrives();
    if (mask == 0) return {0, true, GetLastError()};
    return {mask, false, 0};
}
