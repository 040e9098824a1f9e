// The mount-table reader on any bytes: it stays inside them, names only drives A to Z,
// and on lines as the kernel writes them it agrees with a plain reference reader.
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

bool is_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::uint32_t reference_drives(std::string const& source, std::string const& point)
{
    std::uint32_t mask = 0;
    bool const root = (source.size() == 2 || (source.size() == 3 && (source[2] == '\\' || source[2] == '/')));
    if (root && source[1] == ':' && is_letter(source[0])) mask |= 1U << ((source[0] | 0x20) - 'a');
    if (point.size() == 6 && point.compare(0, 5, "/mnt/") == 0 && point[5] >= 'a' && point[5] <= 'z') {
        mask |= 1U << (point[5] - 'a');
    }
    return mask;
}

// The drives of the well-formed lines; well_formed tells whether every line was.
std::uint32_t reference(std::string_view text, bool& well_formed)
{
    std::uint32_t mask = 0;
    well_formed = true;
    std::string source;
    std::string point;
    for (std::string_view const line : split(text, '\n')) {
        std::vector<std::string_view> const fields = split(line, ' ');
        if (fields.size() < 2) continue;
        if (!decode(fields[0], source) || !decode(fields[1], point)) {
            well_formed = false;
            continue;
        }
        mask |= reference_drives(source, point);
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
