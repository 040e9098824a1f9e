# The shipped Linux program, for the toolchain file that includes this one, which names
# CMAKE_SYSTEM_PROCESSOR, the compiler, the emulator if any, and ostrel_setup, the preset
# whose setup installs them: linked statically against Debian's musl-dev for that
# processor as a static-pie, so that it starts without a dynamic loader and without
# glibc's start-up work. musl-gcc cannot link a static-pie, so the rules below name
# musl's headers and start files themselves; the sources use only C headers.
set(CMAKE_SYSTEM_NAME Linux)

set(musl_include /usr/include/${CMAKE_SYSTEM_PROCESSOR}-linux-musl)
set(musl_lib /usr/lib/${CMAKE_SYSTEM_PROCESSOR}-linux-musl)
include("${CMAKE_CURRENT_LIST_DIR}/../setup_check.cmake")
ostrel_require_programs(${ostrel_setup} ${CMAKE_CXX_COMPILER} ${CMAKE_CROSSCOMPILING_EMULATOR})
ostrel_require_files(${ostrel_setup} "musl for ${CMAKE_SYSTEM_PROCESSOR}" "${musl_include}/stdio.h" "${musl_lib}/rcrt1.o"
  "${musl_lib}/libc.a")
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=include
  OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-libgcc-file-name
  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)

set(CMAKE_CXX_COMPILE_OBJECT
  "<CMAKE_CXX_COMPILER> -nostdinc -isystem ${musl_include} -isystem ${gcc_include} -fPIE -fno-exceptions -fno-rtti <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> -static-pie -nostdlib -nostartfiles <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> ${musl_lib}/rcrt1.o ${musl_lib}/crti.o <OBJECTS> -o <TARGET> <LINK_LIBRARIES> ${musl_lib}/libc.a ${libgcc} ${musl_lib}/crtn.o")
