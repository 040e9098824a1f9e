# The shipped x86-64 Linux program: static-pie against musl.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER g++)
set(ostrel_setup linux)
include("${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake")
