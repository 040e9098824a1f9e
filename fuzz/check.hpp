#pragma once
// The check that each fuzz target makes of one input, against its reference: it aborts
// on any difference. libFuzzer calls it on the inputs it makes (libfuzzer_entry.cpp),
// and the default tests on every saved one (replay.cpp).
#include <cstddef>
#include <cstdint>

void check_input(std::uint8_t const* data, std::size_t size);
