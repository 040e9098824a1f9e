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

bool starts_with(Span s, char const* prefix)
{
    size_t const size = strlen(prefix);
    return length(s) >= size && memcmp(s.begin, prefix, size) == 0;
}

bool equals(Span s, char const* word)
{
    return length(s) == strlen(word) && starts_with(s, word);
}

// The first byte in [at, end) that is a or b, or end. It tests eight bytes at a time:
// musl's memchr, called once for each field, made each entry of a large table cost
// 500 instructions.
char const* find(char const* at, char const* end, char a, char b)
{
    constexpr uint64_t ones = 0x0101010101010101U;
    constexpr uint64_t low7 = ones * 0x7F;
    // The high bit of each byte of word that equals byte, and of no other.
    auto const equal = [](uint64_t word, char byte) {
        uint64_t const x = word ^ (ones * static_cast<unsigned char>(byte));
        return ~(((x & low7) + low7) | x | low7);
    };
    for (uint64_t word = 0; end - at >= 8; at += 8) {
        memcpy(&word, at, sizeof word);
        uint64_t const hits = equal(word, a) | equal(word, b);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        if (hits != 0) return at + __builtin_clzll(hits) / 8;
#else
        if (hits != 0) return at + __builtin_ctzll(hits) / 8;
#endif
    }
    while (at != end && *at != a && *at != b) ++at;
    return at;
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
bool skip_separator(Span& s)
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

// A WSL virtiofs tag: "drvfs", an optional "a" (elevated), the drive letter, digits.
int tag_drive(Span source)
{
    if (!starts_with(source, "drvfs")) return -1;
    Span const rest{source.begin + 5, source.end};
    int const plain = lettered_digits(rest);
    if (plain >= 0 || !starts_with(rest, "a")) return plain;
    return lettered_digits({rest.begin + 1, rest.end});
}

// WSL's default automount point, exactly /mnt/k.
int mount_point_drive(Span point)
{
    if (length(point) != 6 || !starts_with(point, "/mnt/")) return -1;
    char const letter = point.begin[5];
    return letter >= 'a' && letter <= 'z' ? letter - 'a' : -1;
}

struct Entry {
    Span source;
    Span point;
    Span type;
    Span options;  // may hold raw spaces
};

// The first rule that applies decides: the source, a 9p drvfs path=, a virtiofs tag, then the mount point.
int entry_drive(Entry const& entry)
{
    int const root = drive_root(entry.source);
    if (root >= 0) return root;
    Span path{};
    if (equals(entry.type, "9p") && drvfs_path(entry.options, path)) return drive_root(path);
    int const tag = equals(entry.type, "virtiofs") ? tag_drive(entry.source) : -1;
    if (tag >= 0) return tag;
    return windows_path(entry.source) ? -1 : mount_point_drive(entry.point);
}

// Cuts the next line off rest, into entry. Source, mount point and type are escaped and
// so free of raw spaces; the options run to the line's end but for the " 0 0" that the
// kernel always writes after them. A line without a mount point is no entry.
bool take_entry(Span& rest, Entry& entry)
{
    entry = Entry{};
    Span* const fields[] = {&entry.source, &entry.point, &entry.type};
    for (Span* const field : fields) {
        char const* const at = find(rest.begin, rest.end, ' ', '\n');
        bool const line_ends = at == rest.end || *at == '\n';
        *field = cut(rest, at);
        if (line_ends) return field != &entry.source;
    }
    entry.options = cut(rest, find(rest.begin, rest.end, '\n', '\n'));
    if (length(entry.options) >= 4 && memcmp(entry.options.end - 4, " 0 0", 4) == 0) entry.options.end -= 4;
    return true;
}

}  // namespace

uint32_t drives_in_mount_table(char const* text, size_t size)
{
    uint32_t mask = 0;
    Span rest{text, text + size};
    Entry entry{};
    while (rest.begin != rest.end) {
        int const drive = take_entry(rest, entry) ? entry_drive(entry) : -1;
        if (drive >= 0) mask |= 1U << drive;
    }
    return mask;
}
