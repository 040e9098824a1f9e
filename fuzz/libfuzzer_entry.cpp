/*
 * Passes each libFuzzer input to check_input, which aborts on a difference, so returning means it
 * passed.
 */
#include <cstddef>
#include <cstdint>

#include "check.hpp"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    check_input(data, size);
    return 0;
}
