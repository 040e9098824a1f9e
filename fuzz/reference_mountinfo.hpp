#pragma once
// A plain splitter of mountinfo text, one line and one space at a time, that the fuzz
// targets hold the fast parser and the reader to.
#include <cstddef>
#include <string_view>
#include <vector>

inline std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        parts.push_back(text.substr(0, end));
    }
    parts.push_back(text);
    return parts;
}

struct RawFields {
    std::string_view root, point, type, source, options;
};

// The entries of text, fields still escaped. A line is an entry when a field after the
// sixth is a lone "-"; the super options are everything after the source and its space.
inline std::vector<RawFields> reference_entries(std::string_view text)
{
    std::vector<RawFields> entries;
    for (std::string_view const line : split(text, '\n')) {
        std::vector<std::string_view> const words = split(line, ' ');
        std::size_t dash = 6;
        while (dash < words.size() && words[dash] != "-") ++dash;
        if (dash >= words.size()) continue;
        auto const word = [&words](std::size_t n) { return n < words.size() ? words[n] : std::string_view(); };
        RawFields f{words[3], words[4], word(dash + 1), word(dash + 2), {}};
        if (dash + 3 < words.size()) {
            std::size_t const at = static_cast<std::size_t>(f.source.data() - line.data()) + f.source.size() + 1;
            f.options = line.substr(at);
        }
        entries.push_back(f);
    }
    return entries;
}
