#include "drives/mount_table.hpp"

#include <string.h>

#include "drive_letter.hpp"

namespace {

// A run of the table's bytes, [begin, end).
struct Span {
    char const* begin;
    char const* end;
};

size_t length(Span s)
{
    return static_cast<size_t>(s.end - s.begin);
}

// Words are literals, so that their lengths are known as the code is compiled.
template <size_t size> bool starts_with(Span s, char const (&prefix)[size])
{
    return length(s) >= size - 1 && memcmp(s.begin, prefix, size - 1) == 0;
}

template <size_t size> bool equals(Span s, char const (&word)[size])
{
    return length(s) == size - 1 && memcmp(s.begin, word, size - 1) == 0;
}

// Cuts rest at the byte at, which leaves rest with what follows it, and returns what came before.
Span cut(Span& rest, char const* at)
{
    Span const part{rest.begin, at};
    rest.begin = at == rest.end ? at : at + 1;
    return part;
}

// An option of a 9p mount, which WSL ends at ',' or ';'.
Span take_option(Span& rest)
{
    char const* at = rest.begin;
    while (at != rest.end && *at != ',' && *at != ';') ++at;
    return cut(rest, at);
}

// "K:", "K:/", "K:\" or "K:\134" (the kernel's escape of a backslash), either case.
int drive_root(Span s)
{
    if (length(s) < 2 || s.begin[1] != ':') return -1;
    Span const tail{s.begin + 2, s.end};
    bool const root = length(tail) == 0 || equals(tail, "/") || equals(tail, "\\") || equals(tail, "\\134");
    return root ? drive_index(s.begin[0]) : -1;
}

// Skips a path separator at the start of s: "/", or a backslash as the kernel escapes it.
inline bool skip_separator(Span& s)
{
    size_t const size = starts_with(s, "/") ? 1 : starts_with(s, "\\134") ? 4 : 0;
    s.begin += size;
    return size != 0;
}

// A Windows path: one on a drive, or a share "\\server\share".
bool windows_path(Span source)
{
    bool const drive = length(source) >= 2 && source.begin[1] == ':' && drive_index(source.begin[0]) >= 0;
    return drive || (skip_separator(source) && skip_separator(source));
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
int lettered_digits(Span s)
{
    if (length(s) < 2) return -1;
    for (char const* p = s.begin + 1; p != s.end; ++p) {
        if (*p < '0' || *p > '9') return -1;
    }
    return drive_index(*s.begin);
}

// A WSL virtiofs tag of older releases: "drvfs", an optional "a" (elevated), the drive
// letter, digits.
int tag_drive(Span source)
{
    if (!starts_with(source, "drvfs")) return -1;
    Span const rest{source.begin + 5, source.end};
    int const plain = lettered_digits(rest);
    if (plain >= 0 || !starts_with(rest, "a")) return plain;
    return lettered_digits({rest.begin + 1, rest.end});
}

// A GUID without braces, 8-4-4-4-12 hex digits of either case: the only tag that the
// lookup is given, so that no other text can reach a path.
bool guid(Span s)
{
    if (length(s) != 36) return false;
    for (int n = 0; n < 36; ++n) {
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
    if (length(point) != 6 || !starts_with(point, "/mnt/")) return -1;
    char const letter = point.begin[5];
    return letter >= 'a' && letter <= 'z' ? letter - 'a' : -1;
}

struct Entry {
    Span root;  // the folder of the file system that is mounted, "/" for all of it
    Span point;
    Span type;
    Span source;
    Span options;  // the super options; may hold raw spaces
};

// The GUID that tags a virtiofs share: a single share's source, or the start of an
// aggregate share's root ("/<GUID>" on the device "drvfs" or "drvfsa"). Leaves share_root
// with the root less an aggregate share's "/<GUID>".
Span share_tag(Entry const& entry, Span& share_root)
{
    share_root = entry.root;
    if (!equals(entry.type, "virtiofs")) return {};
    if (guid(entry.source)) return entry.source;
    if (!equals(entry.source, "drvfs") && !equals(entry.source, "drvfsa")) return {};
    if (length(entry.root) < 37 || *entry.root.begin != '/') return {};
    Span const tag{entry.root.begin + 1, entry.root.begin + 37};
    if (!guid(tag)) return {};
    share_root.begin = tag.end;
    return tag;
}

constexpr int no_windows_path = -2;

// The drive of a share's Windows path as lookup tells it, -1 for a path that is no root.
int share_drive(Span tag, ShareLookup lookup)
{
    // A root is at most 6 bytes: a path cut short at the buffer's end reads as no root.
    char path[16];
    ptrdiff_t const size = lookup(tag.begin, path, sizeof path);
    return size < 0 ? no_windows_path : drive_root({path, path + size});
}

// The first rule that gives a Windows path decides: the source, a 9p drvfs path=, then a
// virtiofs tag or share. Without one, the automount point does.
int rules_drive(Entry const& entry, Span tag, ShareLookup lookup)
{
    if (windows_path(entry.source)) return drive_root(entry.source);
    Span path{};
    if (equals(entry.type, "9p") && drvfs_path(entry.options, path)) return drive_root(path);
    int const tagged = equals(entry.type, "virtiofs") ? tag_drive(entry.source) : -1;
    if (tagged >= 0) return tagged;
    int const shared = tag.begin != nullptr ? share_drive(tag, lookup) : no_windows_path;
    return shared != no_windows_path ? shared : mount_point_drive(entry.point);
}

// A bind of a folder names no drive, nor does WSL's own mount of a virtiofs device.
int entry_drive(Entry const& entry, ShareLookup lookup)
{
    Span share_root{};
    Span const tag = share_tag(entry, share_root);
    if (length(share_root) != 0 && !equals(share_root, "/")) return -1;
    int const drive = rules_drive(entry, tag, lookup);
    return drive >= 0 && starts_with(entry.point, "/run/wsl/virtiofs-mounts/") ? -1 : drive;
}

// The bytes of [at, end), eight or fewer, as a word whose other bytes are 0xFF.
uint64_t last_word(char const* at, char const* end)
{
    uint64_t word = ~uint64_t{0};
    for (unsigned shift = 0; at != end; ++at, shift += 8) {
        word &= ~(uint64_t{0xFF} << shift);
        word |= uint64_t{static_cast<unsigned char>(*at)} << shift;
    }
    return word;
}

// The eight bytes at at as a word, the first byte lowest.
inline uint64_t word_at(char const* at)
{
    uint64_t word = 0;
    memcpy(&word, at, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// The high bit of each byte of word that is below 0x21: spaces, line feeds and the other
// control characters. Below 0x21, a byte's high bit is clear and stays so when 0x5F is
// added to its low seven.
inline uint64_t low_bytes(uint64_t word)
{
    constexpr uint64_t ones = 0x0101010101010101U;
    return ~(((word & ones * 0x7F) + ones * 0x5F) | word) & ones * 0x80;
}

// The table's text as it is cut into fields. Its separators are found eight bytes at a
// time, and each word is tested once however many it holds: musl's memchr, called once
// for each field, would cost more than the rest of the reading.
struct Scan {
    Span rest;         // from the next field to the end of the text
    char const* word;  // the eight bytes whose low bytes hits holds
    char const* last;  // the last word, of eight bytes or fewer
    uint64_t hits;     // those not yet taken
};

uint64_t hits_at(char const* word, char const* last, char const* end)
{
    return low_bytes(word == last ? last_word(word, end) : word_at(word));
}

Scan scan(char const* text, size_t size)
{
    char const* const last = text + (size == 0 ? 0 : (size - 1) / 8 * 8);
    return {{text, text + size}, text, last, hits_at(text, last, text + size)};
}

// The next space or line feed, or the end of the text.
inline char const* next_separator(Scan& scan)
{
    for (;;) {
        while (scan.hits == 0) {
            if (scan.word == scan.last) return scan.rest.end;
            scan.word += 8;
            scan.hits = hits_at(scan.word, scan.last, scan.rest.end);
        }
        char const* const at = scan.word + __builtin_ctzll(scan.hits) / 8;
        scan.hits &= scan.hits - 1;
        if (*at == ' ' || *at == '\n') return at;
    }
}

// Cuts the next field off, up to a space or the line's end; line_ends tells which.
inline Span take_field(Scan& scan, bool& line_ends)
{
    char const* const at = next_separator(scan);
    line_ends = at == scan.rest.end || *at == '\n';
    return cut(scan.rest, at);
}

// Cuts off the rest of the line, spaces and all.
Span take_line(Scan& scan)
{
    char const* at = next_separator(scan);
    while (at != scan.rest.end && *at != '\n') at = next_separator(scan);
    return cut(scan.rest, at);
}

// Cuts the next line off into entry. Its fields: id, parent, device, root, mount point,
// mount options, optional fields up to a lone "-", type, source, then the super options,
// which run to the line's end and may hold raw spaces; the kernel escapes the others,
// so they hold none. A line without the "-" is no entry.
bool take_entry(Scan& scan, Entry& entry)
{
    entry = Entry{};
    bool ends = false;
    for (int n = 0; n < 3 && !ends; ++n) take_field(scan, ends);
    if (!ends) entry.root = take_field(scan, ends);
    if (!ends) entry.point = take_field(scan, ends);
    if (!ends) take_field(scan, ends);  // the mount options
    bool separated = false;
    while (!ends && !separated) separated = equals(take_field(scan, ends), "-");
    if (!ends) entry.type = take_field(scan, ends);
    if (!ends) entry.source = take_field(scan, ends);
    if (!ends) entry.options = take_line(scan);
    return separated;
}

}  // namespace

uint32_t drives_in_mount_table(char const* text, size_t size, ShareLookup lookup)
{
    uint32_t mask = 0;
    Scan table = scan(text, size);
    Entry entry{};
    while (table.rest.begin != table.rest.end) {
        int const drive = take_entry(table, entry) ? entry_drive(entry, lookup) : -1;
        if (drive >= 0) mask |= 1U << drive;
    }
    return mask;
}
