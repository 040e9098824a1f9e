# The fuzz preset's clang++, whose fuzzer runtime fuzz/CMakeLists.txt checks.
set(ostrel_setup fuzz)
include("${CMAKE_CURRENT_LIST_DIR}/clang.cmake")
