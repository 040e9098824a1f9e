// The mount-table reader on any bytes: it stays inside them, names only drives A to Z,
// and on lines as the kernel writes them it agrees with a plain reference reader.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drives/mount_table.hpp"

namespace {

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        parts.push_back(text.substr(0, end));
    }
    parts.push_back(text);
    return parts;
}

// A field with the kernel's escapes undone; false for a field the kernel cannot write.
bool decode(std::string_view field, std::string& out)
{
    static constexpr std::string_view codes[] = {"040", "011", "012", "134", "043"};
    static constexpr char bytes[] = {' ', '\t', '\n', '\\', '#'};
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\t') return false;
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        std::string_view const code = field.substr(i + 1, 3);
        std::size_t n = 0;
        while (n < 5 && codes[n] != code) ++n;
        if (n == 5) return false;
        out += bytes[n];
        i += 3;
    }
    return true;
}

int letter_index(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a';
    return -1;
}

// "K:", "K:/" or "K:\\"; raw 9p options may also write the backslash as \134.
int root(std::string_view s, bool raw)
{
    if (s.size() < 2 || s[1] != ':') return -1;
    std::string_view const tail = s.substr(2);
    bool const is_root = tail.empty() || tail == "/" || tail == "\\" || (raw && tail == "\\134");
    return is_root ? letter_index(s[0]) : -1;
}

// "drvfs", an optional "a", one letter, one or more digits.
int tag(std::string const& source)
{
    auto const lettered = [](std::string const& s) {
        return s.size() >= 2 && s.find_first_not_of("0123456789", 1) == std::string::npos ? letter_index(s[0]) : -1;
    };
    if (source.compare(0, 5, "drvfs") != 0) return -1;
    std::string const rest = source.substr(5);
    if (lettered(rest) >= 0 || rest[0] != 'a') return lettered(rest);
    return lettered(rest.substr(1));
}

bool separator(char c)
{
    return c == '/' || c == '\\';
}

std::vector<std::string_view> options_of(std::string_view options)
{
    std::vector<std::string_view> all;
    for (std::string_view const part : split(options, ',')) {
        for (std::string_view const option : split(part, ';')) all.push_back(option);
    }
    return all;
}

int reference_drive(std::string const& source, std::string const& point, std::string const& type,
                    std::string_view options)
{
    if (root(source, false) >= 0) return root(source, false);
    if (type == "9p") {
        std::vector<std::string_view> const all = options_of(options);
        bool const drvfs = std::find(all.begin(), all.end(), "aname=drvfs") != all.end();
        auto const last_path = std::find_if(all.rbegin(), all.rend(), [](auto o) { return o.substr(0, 5) == "path="; });
        if (drvfs && last_path != all.rend()) return root(last_path->substr(5), true);
    }
    if (type == "virtiofs" && tag(source) >= 0) return tag(source);
    bool const drive_path = source.size() >= 2 && source[1] == ':' && letter_index(source[0]) >= 0;
    bool const share = source.size() >= 2 && separator(source[0]) && separator(source[1]);
    bool const automount = point.size() == 6 && point.compare(0, 5, "/mnt/") == 0 && point[5] >= 'a' && point[5] <= 'z';
    return automount && !drive_path && !share ? point[5] - 'a' : -1;
}

// The drives of the well-formed lines; well_formed tells whether every line was.
std::uint32_t reference(std::string_view text, bool& well_formed)
{
    std::uint32_t mask = 0;
    well_formed = true;
    std::string fields[3];
    for (std::string_view const line : split(text, '\n')) {
        std::vector<std::string_view> const words = split(line, ' ');
        if (words.size() < 2) continue;
        bool decoded = true;
        for (std::size_t n = 0; n < 3; ++n) decoded = decode(n < words.size() ? words[n] : "", fields[n]) && decoded;
        if (!decoded) {
            well_formed = false;
            continue;
        }
        // The options may hold raw spaces: everything after the type but the closing " 0 0".
        std::string_view options;
        if (words.size() > 3) {
            options = line.substr(words[0].size() + words[1].size() + words[2].size() + 3);
            if (options.size() >= 4 && options.substr(options.size() - 4) == " 0 0") options.remove_suffix(4);
        }
        int const drive = reference_drive(fields[0], fields[1], fields[2], options);
        if (drive >= 0) mask |= 1U << drive;
    }
    return mask;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // A copy of exactly the input's size, so that a read past its end is caught.
    auto const text = std::make_unique<char[]>(size);
    if (size != 0) std::memcpy(text.get(), data, size);
    std::uint32_t const mask = drives_in_mount_table(text.get(), size);
    if ((mask >> 26) != 0) std::abort();

    bool well_formed = false;
    std::uint32_t const want = reference(std::string_view(text.get(), size), well_formed);
    if ((mask & want) != want) std::abort();
    if (well_formed && mask != want) std::abort();
    return 0;
}
