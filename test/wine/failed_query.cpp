// Stands in for kernel32's GetLogicalDrives in a build of the real Windows backend and
// command: the backend calls it through the import's pointer, and a definition of that
// pointer here takes precedence over the import library's. It returns no drive, with
// the last error set to LAST_ERROR: ERROR_ACCESS_DENIED, or 0, which a failure may
// leave too and which is no drive set either.
#include <windows.h>

namespace {

DWORD WINAPI failing_get_logical_drives()
{
    SetLastError(LAST_ERROR);
    return 0;
}

}  // namespace

extern "C" DWORD(WINAPI* const imported_get_logical_drives)() __asm__("__imp__GetLogicalDrives@0");
extern "C" DWORD(WINAPI* const imported_get_logical_drives)() = failing_get_logical_drives;
