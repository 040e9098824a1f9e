#pragma once
// The check that each fuzz target makes of one input, against its reference: it returns
// what differs, in words, and nothing when the input passes. libFuzzer calls it on the
// inputs it makes (libfuzzer_entry.cpp), which aborts on a difference so that libFuzzer
// keeps the input, and the default tests on every saved one (replay.cpp), which name
// the input with it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

std::string check_input(std::uint8_t const* data, std::size_t size);

// A text as the checks show it: in quotes, with C's escapes for a quote, a backslash and
// every byte that is not printable ASCII, so that line ends and odd bytes show.
inline std::string quoted(std::string_view text)
{
    static constexpr std::string_view hex = "0123456789abcdef";
    std::string shown = "\"";
    for (char const c : text) {
        auto const byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            shown += {'\\', c};
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte > 0x7e) {
            shown += {'\\', 'x', hex[byte >> 4], hex[byte & 0xfU]};
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}
