# Stops the configure step when a tool that a preset needs is missing, with the line that
# installs it, before the compiler or the linker fails in words of its own.

function(ostrel_missing setup what)
  # CMake would report Ninja missing too, after an error that comes before it looks.
  if(CMAKE_GENERATOR MATCHES "Ninja")
    find_program(CMAKE_MAKE_PROGRAM NAMES ninja-build ninja)
  endif()
  message(FATAL_ERROR "${what} is not installed. It is set up with:\n  ./install-build-deps ${setup}")
endfunction()

# ostrel_require_programs(SETUP PROGRAM...): every PROGRAM is on PATH; SETUP names the
# preset whose setup installs them.
function(ostrel_require_programs setup)
  foreach(program IN LISTS ARGN)
    unset(path)  # else find_program keeps the path it found for the one before
    find_program(path "${program}" NO_CACHE)
    if(NOT path)
      ostrel_missing("${setup}" "${program}")
    endif()
  endforeach()
endfunction()

# ostrel_require_files(SETUP WHAT FILE...): WHAT, a package's files, is installed.
function(ostrel_require_files setup what)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${file}")
      ostrel_missing("${setup}" "${what} (${file})")
    endif()
  endforeach()
endfunction()

# ostrel_require_fuzzer(SETUP LINK_OPTION...): a fuzz target links with those options,
# which need the compiler's fuzzer runtime. A failed check is not kept, so that the next
# configure step, after the setup, checks again.
function(ostrel_require_fuzzer setup)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *, std::size_t) { return 0; }
]] OSTREL_FUZZER_LINKS)
  if(NOT OSTREL_FUZZER_LINKS)
    unset(OSTREL_FUZZER_LINKS CACHE)
    ostrel_missing("${setup}" "The fuzzer runtime of ${CMAKE_CXX_COMPILER}")
  endif()
endfunction()
