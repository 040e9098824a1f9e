# clang++ on this machine, for the toolchain file that includes this one, which names
# ostrel_setup, the preset whose setup installs it, and ostrel_tools, the other programs
# that the preset's build runs. They are checked here, before CMake looks for the
# compiler and stops in words of its own.
set(CMAKE_CXX_COMPILER clang++)
include("${CMAKE_CURRENT_LIST_DIR}/../setup_check.cmake")
ostrel_require_programs(${ostrel_setup} ${CMAKE_CXX_COMPILER} ${ostrel_tools})
