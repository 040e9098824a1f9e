# The 64-bit Windows console program, for the Windows without WoW64 (the x64 Windows PE,
# Server Core without it); tests under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ostrel_mingw x86_64-w64-mingw32)
set(ostrel_setup windows-x64)
# Debian's wine starts a 64-bit program with its 64-bit loader, from wine64.
set(ostrel_wine_loader wine64 /usr/lib/wine/wine64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
