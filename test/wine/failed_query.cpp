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

// The pointer's symbol is the function's with __imp_ before it, and the function's is
// its name with the processor's label prefix, and on 32-bit x86 stdcall's size of the
// arguments: __imp__GetLogicalDrives@0 there, __imp_GetLogicalDrives on x64.
#define OSTREL_TEXT(text) #text
#define OSTREL_LABEL(prefix) OSTREL_TEXT(prefix)
#if defined(__i386__)
#define OSTREL_STDCALL_SIZE "@0"
#else
#define OSTREL_STDCALL_SIZE ""
#endif
extern "C" DWORD(WINAPI* const imported_get_logical_drives)() __asm__(
    "__imp_" OSTREL_LABEL(__USER_LABEL_PREFIX__) "GetLogicalDrives" OSTREL_STDCALL_SIZE);
extern "C" DWORD(WINAPI* const imported_get_logical_drives)() = failing_get_logical_drives;
