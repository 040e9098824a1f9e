# The shipped arm64 Linux program, for WSL on Windows on ARM: static-pie against musl,
# cross-built with Debian's g++-aarch64-linux-gnu and musl-dev:arm64, tested under qemu.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(ostrel_setup linux-arm64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake")
