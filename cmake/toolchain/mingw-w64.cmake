# The Windows console program, cross-built with MinGW-w64, for the toolchain file that
# includes this one, which names CMAKE_SYSTEM_PROCESSOR, ostrel_mingw (the compilers'
# prefix), ostrel_setup (the preset whose setup installs them) and ostrel_wine_loader
# (the package and file of the Wine loader that starts the program), for the tests.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ostrel_mingw}-gcc)
set(CMAKE_CXX_COMPILER ${ostrel_mingw}-g++)
set(CMAKE_RC_COMPILER ${ostrel_mingw}-windres)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
include("${CMAKE_CURRENT_LIST_DIR}/../setup_check.cmake")
ostrel_require_programs(${ostrel_setup} ${CMAKE_C_COMPILER} ${CMAKE_CXX_COMPILER} ${CMAKE_RC_COMPILER} wine)
# Where Wine is laid out as Debian's, each processor's loader is a package of its own.
if(IS_DIRECTORY /usr/lib/wine)
  ostrel_require_files(${ostrel_setup} ${ostrel_wine_loader})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${ostrel_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
