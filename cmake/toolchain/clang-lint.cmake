# The lint preset's clang++, and the linters that its build runs on each source.
set(ostrel_setup lint)
set(ostrel_tools clang-tidy cppcheck)
include("${CMAKE_CURRENT_LIST_DIR}/clang.cmake")
