/*
 * Feeds mount tables to drives_in_mount_table and compares the drives in the mask it returns,
 * spelled as letters, with those expected. Each case is a Table made from a fixture file, a
 * literal text or the first bytes of one. scan() runs the reader over a guarded copy, while
 * fake_links answers its share lookups from a map instead of real links. The tags looked up gather
 * in asked, which scan() empties first and the test then checks for the shape of a GUID.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mount_table/mount_table.hpp"
#include "test_support.hpp"

namespace {

// A file that cannot be opened reads as an empty string, not as an error, so callers have to
// notice that themselves.
std::string read_fixture(std::string const& name)
{
    return read_file(std::string(FIXTURES "/mounts/") + name);
}

// A tag of a GUID's shape made of no hex digit, which only a reader that took it for a
// GUID would ask about.
char const not_a_guid[] = "!!!!!!!!-!!!!-!!!!-!!!!-!!!!!!!!!!!!";

// The links that WSL's init would leave for the fixtures' virtiofs shares: tag, then
// target; and one to C:\ for not_a_guid.
std::map<std::string, std::string> const& links()
{
    // Built on the first call and kept, so the links file is read once for all the tables.
    static std::map<std::string, std::string> const table = [] {
        std::map<std::string, std::string> read{{not_a_guid, "C:\\"}};
        std::string const text = read_fixture("virtiofs_links.txt");
        // Only lines that end in a line feed are taken; text after the last one is dropped.
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            std::size_t const space = text.find(' ', at);
            // The split is at the first space, so a target may hold spaces itself. In "ab C:\" the
            // space is at 2 and the line feed at 6, so the target is the 3 characters from 3 on. A
            // repeated tag keeps its last target.
            read[text.substr(at, space - at)] = text.substr(space + 1, end - space - 1);
        }
        return read;
    }();
    return table;
}

// The tags that the lookup was asked about, in order.
std::vector<std::string> asked;

ptrdiff_t fake_links(char const* tag, char* path, size_t size)
{
    // The length is given outright, so the tag needs no terminator and may point straight into the
    // table's text. It is recorded before the lookup, so that unknown tags are checked too.
    asked.emplace_back(tag, guid_length);
    auto const link = links().find(asked.back());
    // An unknown tag gives -1, as readlink does for a link that does not exist.
    return link == links().end() ? -1 : give_link_target(link->second, path, size);
}

// The drives that the first scanned bytes of a table name, as letters, so that a failure
// shows which drive is wrong. The reader gets a copy that ends where a page ends, the
// next page unreadable, so that a read past the text faults even without a sanitizer.
std::string scan(std::string const& text, std::size_t scanned)
{
    GuardedText const copy(text);
    // Without this, tags from an earlier table would be blamed on this one.
    asked.clear();
    std::uint32_t const mask = drives_in_mount_table(copy.data(), scanned, fake_links);
    std::string letters;
    // All 32 bits are spelled out, not just 26, so a stray high bit shows as a character outside
    // the alphabet: bit 26 gives '['. A mask of 0x4C has bits 2, 3 and 6 set and gives "CDG".
    for (int index = 0; index < 32; ++index) {
        if ((mask >> index & 1U) != 0) letters += static_cast<char>('A' + index);
    }
    return letters;
}

// A table and the drives that its first scanned bytes name; the table is a fixture's
// file, or the text itself.
struct Table {
    std::string name;
    std::string text;
    // Must be in ascending order without repeats, since scan() builds its letters from bit 0
    // upwards.
    char const* letters;
    bool from_file;
    // May be less than the text's size; the reader is then told of the first part only, and the
    // bytes after it can still be read without a fault.
    std::size_t scanned;
};

Table file(std::string const& name, char const* letters)
{
    std::string text = read_fixture(name + ".txt");
    // Taken before the move, because the braces below are evaluated from left to right and text
    // would already be moved from when its size was read.
    std::size_t const size = text.size();
    return {name, std::move(text), letters, true, size};
}

Table text(char const* name, std::string text, char const* letters)
{
    std::size_t const size = text.size();
    return {name, std::move(text), letters, false, size};
}

// The first scanned bytes of text, the rest of it readable just after them.
Table prefix(char const* name, std::string text, std::size_t scanned, char const* letters)
{
    return {name, std::move(text), letters, false, scanned};
}

void PrintTo(Table const& t, std::ostream* os)
{
    *os << t.name;
}

class MountTable : public testing::TestWithParam<Table> {};

TEST_P(MountTable, NamesItsDrives)
{
    Table const& table = GetParam();
    if (table.from_file) {
        // A missing fixture reads as empty text, and the rows that expect no drives would then
        // pass without testing anything.
        ASSERT_FALSE(table.text.empty()) << "no fixture " << table.name;
    }
    EXPECT_EQ(scan(table.text, table.scanned), table.letters);
    // Has to follow scan(), which fills the list. A table that leads to no lookup passes here with
    // nothing to check.
    for (std::string const& tag : asked) EXPECT_TRUE(is_guid(tag)) << "the lookup was asked about " << tag;
}

// The fixture's file name serves as the test's name too, so it is limited to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, MountTable,
                         testing::Values(file("wsl1_drvfs", "CDG"), file("wsl2_9p", "CE"), file("wsl2_virtio_9p", "CD"),
                                         file("wsl2_virtiofs", "CDF"), file("wsl2_virtiofs_shares", "CDE"),
                                         file("plain_linux", ""), file("escaped_fields", "C"),
                                         file("drive_like_sources", ""), file("lower_case", "CDE"),
                                         file("drvfs_9p_paths", "CDEFHIJKX"), file("virtiofs_tags", "CDEFGHIV"),
                                         file("virtiofs_aggregate", "CEFHM"), file("virtiofs_single", "DEKLQRT"),
                                         file("windows_paths", ""), file("folder_binds", "A"),
                                         file("high_bytes", "IJK")),
                         [](testing::TestParamInfo<Table> const& test) { return test.param.name; });

// Many rows set two possible drives against each other to fix which one counts:
// one_drive_per_entry mounts C: at /mnt/d and expects just C. nul_inside passes its length of 53,
// since a plain literal would stop at the NUL. last_word_cut_short stops after 22 bytes, just
// behind "D:", though an X follows. path_of_one_byte stops after 29, between C and its colon, so
// the drive comes from /mnt/x instead.
INSTANTIATE_TEST_SUITE_P(
    Edges, MountTable,
    testing::Values(
        text("empty", "", ""),
        text("last_line_unterminated", "1 0 0:1 / /proc rw - proc proc rw\n2 1 0:2 / /z rw - drvfs Z: rw", "Z"),
        text("no_source_or_options", "1 0 0:1 / /a rw - drvfs A:\n2 0 0:2 / /mnt/b rw - tmpfs", "AB"),
        text("separator_ends_line", "1 0 0:1 / /mnt/d rw -", "D"),
        text("no_separator", "1 0 0:1 / /mnt/c rw shared:1 drvfs C: rw\n", ""),
        text("too_few_fields", "1 0 0:1 / /mnt/c\n1 0 0:1 /\n", ""),
        text("line_ends_after_root", "1 0 0:1 /\n2 0 0:2 / /mnt/b rw - tmpfs none rw\n", "B"),
        text("separator_after_mount_options_only", "1 0 0:1 / /x - tmpfs L: rw\n1 0 0:1 / /y - - tmpfs H: rw\n", "H"),
        text("optional_fields", "1 0 0:1 / /mnt/e rw shared:1 master:2 propagate_from:3 unbindable - tmpfs none rw\n",
             "E"),
        text("optional_field_starts_with_dash", "1 0 0:1 / /mnt/x rw -x - tmpfs C: rw\n", "C"),
        text("blank_lines", "\n\n1 0 0:1 / /a rw - x A: rw\n\n", "A"),
        text("bit_25", "1 0 0:1 / /mnt/z rw - tmpfs tmpfs rw\n", "Z"),
        text("nul_inside", std::string("1 0 0:1 / /a rw - x A:\0 rw\n2 0 0:2 / /b rw - x B: rw\n", 53), "B"),
        text("one_drive_per_entry", "1 0 0:1 / /mnt/d rw - drvfs C: rw\n", "C"),
        text("options_to_line_end", "1 0 0:1 / /k rw - 9p drvfs rw,symlinkroot=/my drives/,aname=drvfs;path=K:\\", "K"),
        text("two_spaces_in_options", "1 0 0:1 / /j rw - 9p drvfs rw,symlinkroot=/a  b/,aname=drvfs;path=J:\\\n", "J"),
        text("device_at_automount_point", "1 0 8:17 / /mnt/d rw,relatime - ext4 /dev/sdb1 rw\n", "D"),
        text("last_path_counts", "1 0 0:1 / /p rw - 9p drvfs rw,aname=drvfs;path=C:\\Users;path=E:\\\n", "E"),
        text("path_ends_text", "1 0 0:1 / /p rw - 9p drvfs rw,aname=drvfs;path=C", ""),
        text("empty_path_at_automount_point", "1 0 0:1 / /mnt/p rw - 9p drvfs rw,aname=drvfs;path=\n", ""),
        text("escaped_root_path_then_option", "1 0 0:1 / /c rw - 9p drvfs aname=drvfs;path=C:\\134;uid=1000\n", "C"),
        text("automount_point_of_a_share", "1 0 0:1 / /mnt/s rw - cifs //nas/s rw\n", ""),
        text("bare_share_at_automount_point", "1 0 0:1 / /mnt/s rw - cifs // rw\n", ""),
        text("underscore_is_no_automount_point", "1 0 0:1 / /mnt_c rw - tmpfs none rw\n", ""),
        text("elevated_tag_letter_a", "1 0 0:1 / /a rw - virtiofs drvfsA0 rw\n", "A"),
        text("source_one_longer_than_a_guid", "1 0 0:1 / /v rw - virtiofs 0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d0 rw\n",
             ""),
        text("aggregate_root_without_slash",
             "1 0 0:1 x0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d /v rw - virtiofs drvfs rw\n", ""),
        text("one_byte_link_target", "1 0 0:1 / /mnt/x rw - virtiofs 34cd56ef-7801-4a9b-8cde-f01234567890 rw\n", "X"),
        text("line_of_one_field", "1\n2 0 0:2 / /mnt/b rw - tmpfs none rw\n", "B"),
        text("tag_digit_below_0", "1 0 0:1 / /mnt/x rw - virtiofs drvfsC. rw", "X"),
        text("plain_tag_of_letter_a", "1 0 0:1 / /x rw - virtiofs drvfsa1 rw", "A"),
        text("guid_shape_of_no_hex_digit", std::string("1 0 0:1 / /mnt/x rw - virtiofs ") + not_a_guid + " rw\n", "X"),
        text("source_before_9p_path", "1 0 0:1 / /p rw - 9p C:\\134 rw,aname=drvfs;path=D:\\", "C"),
        text("last_line_without_separator_or_line_feed", "1 0 0:1 / /mnt/c rw", ""),
        prefix("last_word_cut_short", "2 0 0:2 / /d rw - x D:X rw", 22, "D"),
        prefix("path_of_one_byte", "1 0 0:1 / /mnt/x rw - tmpfs C:", 29, "X")),
    [](testing::TestParamInfo<Table> const& test) { return test.param.name; });

}  // namespace
