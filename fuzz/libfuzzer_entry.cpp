/*
 * Passes libFuzzer's input to check_input and turns a non-empty answer into a crash.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "check.hpp"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const differs = check_input(data, size);
    if (!differs.empty()) {
        // Printed first, as abort does not return.
        std::fprintf(stderr, "%s\n", differs.c_str());
        std::abort();
    }
    return 0;
}
