#include "mount_table/wsl_rules.hpp"

#include <stddef.h>

#include "drive_letter.hpp"
#include "mount_table/mountinfo.hpp"
#include "mount_table/span.hpp"
#include "mount_table/windows_paths.hpp"

namespace {

// An option of a 9p mount, which WSL ends at ',' or ';'.
Span take_option(Span& rest)
{
    char const* at = rest.begin;
    while (at != rest.end && *at != ',' && *at != ';') ++at;
    return cut(rest, at);
}

// The last path= value of a WSL 9p drvfs mount's options, if they hold one.
bool drvfs_path(Span options, Span& path)
{
    bool drvfs = false;
    path = Span{};
    while (options.begin != options.end) {
        Span const option = take_option(options);
        drvfs = drvfs || equals(option, "aname=drvfs");
        if (starts_with(option, "path=")) path = {option.begin + 5, option.end};
    }
    return drvfs && path.begin != nullptr;
}

// The drive of a letter followed by one or more digits, such as "C0".
int letter_digits_drive(Span s)
{
    if (length(s) < 2) return no_drive;
    for (char const* p = s.begin + 1; p != s.end; ++p) {
        if (*p < '0' || *p > '9') return no_drive;
    }
    return drive_index(*s.begin);
}

// A WSL virtiofs tag of older releases: "drvfs", an optional "a" (elevated), the drive
// letter, digits.
int tag_drive(Span source)
{
    if (!starts_with(source, "drvfs")) return no_drive;
    Span const rest{source.begin + 5, source.end};
    int const plain = letter_digits_drive(rest);
    if (plain != no_drive || !starts_with(rest, "a")) return plain;
    return letter_digits_drive({rest.begin + 1, rest.end});
}

// A GUID without braces, 8-4-4-4-12 hex digits of either case: the only tag that the
// lookup is given, so that no other text can reach a path.
bool is_guid(Span s)
{
    if (length(s) != guid_length) return false;
    for (size_t n = 0; n < guid_length; ++n) {
        char const c = s.begin[n];
        bool const dash = n == 8 || n == 13 || n == 18 || n == 23;
        bool const hex = (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
        if (dash ? c != '-' : !hex) return false;
    }
    return true;
}

// WSL's default automount point, exactly /mnt/k.
int mount_point_drive(Span point)
{
    if (length(point) != 6 || !starts_with(point, "/mnt/")) return no_drive;
    char const letter = point.begin[5];
    return letter >= 'a' && letter <= 'z' ? letter - 'a' : no_drive;
}

// The GUID that tags a virtiofs share: a single share's source, or the start of an
// aggregate share's root ("/<GUID>" on the device "drvfs" or "drvfsa"). Leaves share_root
// with the root less an aggregate share's "/<GUID>".
Span share_tag(MountEntry const& entry, Span& share_root)
{
    share_root = entry.root;
    if (!equals(entry.type, "virtiofs")) return {};
    if (is_guid(entry.source)) return entry.source;
    if (!equals(entry.source, "drvfs") && !equals(entry.source, "drvfsa")) return {};
    if (length(entry.root) < 1 + guid_length || *entry.root.begin != '/') return {};
    Span const tag{entry.root.begin + 1, entry.root.begin + 1 + guid_length};
    if (!is_guid(tag)) return {};
    share_root.begin = tag.end;
    return tag;
}

// Whether a share's link target is a Windows path; if so, drive is the drive whose root
// it is, or no_drive for a path that is no root.
bool share_drive(Span tag, ShareLookup lookup, int& drive)
{
    // A root is at most three bytes: a fourth tells that the path goes on.
    char path[4];
    ptrdiff_t const size = lookup(tag.begin, path, sizeof path);
    if (size < 0) return false;
    Span const target{path, path + size};
    drive = link_root(target);
    return link_windows_path(target);
}

// The first rule that gives a Windows path decides: the source, a 9p drvfs path=, then a
// virtiofs tag or share. Without one, the automount point does.
int drive_by_first_rule(MountEntry const& entry, Span tag, ShareLookup lookup)
{
    if (table_windows_path(entry.source)) return table_root(entry.source);
    Span path{};
    if (equals(entry.type, "9p") && drvfs_path(entry.options, path)) return table_root(path);
    int const tagged = equals(entry.type, "virtiofs") ? tag_drive(entry.source) : no_drive;
    if (tagged != no_drive) return tagged;
    int shared = no_drive;
    if (tag.begin != nullptr && share_drive(tag, lookup, shared)) return shared;
    return mount_point_drive(entry.point);
}

}  // namespace

// A bind of a folder names no drive, nor does WSL's own mount of a virtiofs device.
int wsl_drive(MountEntry const& entry, ShareLookup lookup)
{
    Span share_root{};
    Span const tag = share_tag(entry, share_root);
    if (length(share_root) != 0 && !equals(share_root, "/")) return no_drive;
    int const drive = drive_by_first_rule(entry, tag, lookup);
    return starts_with(entry.point, "/run/wsl/virtiofs-mounts/") ? no_drive : drive;
}
