# The 32-bit Windows console program, which runs wherever Windows has WoW64; tests under
# Wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ostrel_mingw i686-w64-mingw32)
set(ostrel_setup windows)
# Debian's wine starts a 32-bit program only with its 32-bit loader, from wine32:i386.
set(ostrel_wine_loader "wine32:i386" /usr/lib/wine/wine)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
