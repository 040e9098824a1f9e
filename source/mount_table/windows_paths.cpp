#include "mount_table/windows_paths.hpp"

#include <stddef.h>

#include "drive_letter.hpp"
#include "mount_table/span.hpp"

namespace {

// The drive of a path that starts with a letter and a colon, no_drive for any other path;
// leaves tail with what follows the colon.
int drive_prefix(Span path, Span& tail)
{
    if (length(path) < 2 || path.begin[1] != ':') return no_drive;
    tail = {path.begin + 2, path.end};
    return drive_index(path.begin[0]);
}

// The length of the separator of the table's text at the start of s, "/" or an escaped
// backslash; 0 for none.
size_t table_separator(Span s)
{
    if (starts_with(s, "/")) return 1;
    return starts_with(s, "\\134") ? 4 : 0;
}

bool link_separator(char c)
{
    return c == '/' || c == '\\';
}

}  // namespace

int table_root(Span path)
{
    Span tail{};
    int const drive = drive_prefix(path, tail);
    bool const root = length(tail) == 0 || equals(tail, "/") || equals(tail, "\\") || equals(tail, "\\134");
    return root ? drive : no_drive;
}

int link_root(Span path)
{
    Span tail{};
    int const drive = drive_prefix(path, tail);
    bool const root = length(tail) == 0 || equals(tail, "/") || equals(tail, "\\");
    return root ? drive : no_drive;
}

bool table_windows_path(Span path)
{
    Span tail{};
    size_t const first = table_separator(path);
    bool const share = first != 0 && table_separator({path.begin + first, path.end}) != 0;
    return drive_prefix(path, tail) != no_drive || share;
}

bool link_windows_path(Span path)
{
    Span tail{};
    bool const share = length(path) >= 2 && link_separator(path.begin[0]) && link_separator(path.begin[1]);
    return drive_prefix(path, tail) != no_drive || share;
}
