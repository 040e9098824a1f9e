#include "drives/mount_table.hpp"

#include <cstring>

#include "drive_letter.hpp"

namespace {

// The kernel writes a backslash as the escape \134, so "K:\" appears as K:\134.
int source_drive(char const* field, std::size_t size)
{
    if (size < 2 || field[1] != ':') return -1;
    bool const root =
        size == 2 || (size == 3 && field[2] == '/') || (size == 6 && std::memcmp(field + 2, "\\134", 4) == 0);
    return root ? drive_index(field[0]) : -1;
}

int mount_point_drive(char const* field, std::size_t size)
{
    if (size != 6 || std::memcmp(field, "/mnt/", 5) != 0) return -1;
    return field[5] >= 'a' && field[5] <= 'z' ? field[5] - 'a' : -1;
}

std::size_t length(char const* begin, char const* end)
{
    return static_cast<std::size_t>(end - begin);
}

// The first c in [begin, end), or end.
char const* find(char const* begin, char const* end, char c)
{
    auto const* found = static_cast<char const*>(std::memchr(begin, c, length(begin, end)));
    return found == nullptr ? end : found;
}

std::uint32_t bit(int index)
{
    return index < 0 ? 0 : 1U << index;
}

// Fields are separated by single spaces; raw spaces inside them are escaped.
std::uint32_t drives_in_line(char const* line, char const* end)
{
    char const* const source_end = find(line, end, ' ');
    if (source_end == end) return 0;
    char const* const point = source_end + 1;
    char const* const point_end = find(point, end, ' ');
    return bit(source_drive(line, length(line, source_end))) | bit(mount_point_drive(point, length(point, point_end)));
}

}  // namespace

std::uint32_t drives_in_mount_table(char const* text, std::size_t size)
{
    std::uint32_t mask = 0;
    char const* const end = text + size;
    for (char const* line = text; line < end;) {
        char const* const line_end = find(line, end, '\n');
        mask |= drives_in_line(line, line_end);
        line = line_end + 1;
    }
    return mask;
}
