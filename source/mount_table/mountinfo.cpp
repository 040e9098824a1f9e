#include "mount_table/mountinfo.hpp"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "mount_table/span.hpp"

namespace {

// A mountinfo text as it is cut into entries. Its separators are looked for a word of
// eight bytes at a time: each word is loaded and tested once, however many fields it holds.
struct MountinfoScan {
    Span rest;         // from the next field to the end of the text
    char const* word;  // the start of the word being looked through
    char const* last;  // the start of the text's last word, which holds its last 1 to 8 bytes
    uint64_t hits;     // the high bit of each byte of word that is below 0x21 (a space, a line
                       // feed or another control character) and that the scan has not yet passed
};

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
    return ~(((word & (ones * 0x7F)) + (ones * 0x5F)) | word) & (ones * 0x80);
}

uint64_t hits_at(char const* word, char const* last, char const* end)
{
    return low_bytes(word == last ? last_word(word, end) : word_at(word));
}

// The next space or line feed, or the end of the text. musl's memchr, called once for
// each field, would cost more than the rest of the reading.
inline char const* next_separator(MountinfoScan& scan)
{
    for (;;) {
        while (scan.hits == 0) {
            if (scan.word == scan.last) return scan.rest.end;
            scan.word += 8;
            scan.hits = hits_at(scan.word, scan.last, scan.rest.end);
        }
        char const* const at = scan.word + (__builtin_ctzll(scan.hits) / 8);
        scan.hits &= scan.hits - 1;
        if (*at == ' ' || *at == '\n') return at;
    }
}

// Cuts the next field off, up to a space or the line's end; line_ends tells which.
inline Span take_field(MountinfoScan& scan, bool& line_ends)
{
    char const* const at = next_separator(scan);
    line_ends = at == scan.rest.end || *at == '\n';
    return cut(scan.rest, at);
}

// Cuts off the rest of the line, spaces and all.
Span take_line(MountinfoScan& scan)
{
    char const* at = next_separator(scan);
    while (at != scan.rest.end && *at != '\n') at = next_separator(scan);
    return cut(scan.rest, at);
}

// Cuts the next line off into entry, field by field as proc(5) lists them. The super
// options run to the line's end and may hold raw spaces; the kernel escapes those of the
// other fields, so they hold none. A line without the "-" is no entry.
bool take_entry(MountinfoScan& scan, MountEntry& entry)
{
    entry = MountEntry{};
    bool ends = false;
    take_field(scan, ends);             // the mount's id
    if (!ends) take_field(scan, ends);  // its parent's id
    if (!ends) take_field(scan, ends);  // the device, major:minor
    if (!ends) entry.root = take_field(scan, ends);
    if (!ends) entry.point = take_field(scan, ends);
    if (!ends) take_field(scan, ends);  // the mount options
    bool separated = false;             // the optional fields, up to a lone "-"
    while (!ends && !separated) separated = equals(take_field(scan, ends), "-");
    if (!ends) entry.type = take_field(scan, ends);
    if (!ends) entry.source = take_field(scan, ends);
    if (!ends) entry.options = take_line(scan);
    return separated;
}

}  // namespace

void read_mount_entries(char const* text, size_t size, MountEntryVisitor visit, void* context)
{
    char const* const last = text + (size == 0 ? 0 : (size - 1) / 8 * 8);
    MountinfoScan scan{{text, text + size}, text, last, hits_at(text, last, text + size)};
    MountEntry entry{};
    while (scan.rest.begin != scan.rest.end) {
        if (take_entry(scan, entry)) visit(entry, context);
    }
}
