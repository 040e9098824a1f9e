#include <string.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "mount_table/mount_table.hpp"

namespace {

std::string read_fixture(std::string const& name)
{
    std::ifstream in(std::string(FIXTURES "/mounts/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The links that WSL's init would leave for the fixtures' virtiofs shares: tag, then target.
std::map<std::string, std::string> const& links()
{
    static std::map<std::string, std::string> const table = [] {
        std::map<std::string, std::string> read;
        std::string const text = read_fixture("virtiofs_links.txt");
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            std::size_t const space = text.find(' ', at);
            read[text.substr(at, space - at)] = text.substr(space + 1, end - space - 1);
        }
        return read;
    }();
    return table;
}

// The links as readlink would give them, cut short at size.
ptrdiff_t fake_links(char const* tag, char* path, size_t size)
{
    auto const link = links().find(std::string(tag, 36));
    if (link == links().end()) return -1;
    size_t const length = std::min(size, link->second.size());
    memcpy(path, link->second.data(), length);
    return static_cast<ptrdiff_t>(length);
}

// The drives a table names, as letters, so that a failure shows which drive is wrong. The
// reader gets a copy of exactly the text's size, so that the sanitizers catch a read past it.
std::string scan(std::string const& text)
{
    std::unique_ptr<char[]> const copy(new char[text.size()]);
    memcpy(copy.get(), text.data(), text.size());
    std::uint32_t const mask = drives_in_mount_table(copy.get(), text.size(), fake_links);
    std::string letters;
    for (int index = 0; index < 32; ++index) {
        if ((mask >> index & 1U) != 0) letters += static_cast<char>('A' + index);
    }
    return letters;
}

struct Fixture {
    char const* file;
    char const* letters;
};

void PrintTo(Fixture const& f, std::ostream* os)
{
    *os << f.file;
}

class MountTableFile : public testing::TestWithParam<Fixture> {};

TEST_P(MountTableFile, NamesItsDrives)
{
    std::string const text = read_fixture(GetParam().file);
    ASSERT_FALSE(text.empty()) << GetParam().file;
    EXPECT_EQ(scan(text), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(Formats, MountTableFile,
                         testing::Values(Fixture{"wsl1_drvfs.txt", "CDG"}, Fixture{"wsl2_9p.txt", "CE"},
                                         Fixture{"wsl2_virtio_9p.txt", "CD"}, Fixture{"wsl2_virtiofs.txt", "CDF"},
                                         Fixture{"wsl2_virtiofs_shares.txt", "CDE"}, Fixture{"plain_linux.txt", ""},
                                         Fixture{"escaped_fields.txt", "C"}, Fixture{"drive_like_sources.txt", ""},
                                         Fixture{"lower_case.txt", "CDE"}, Fixture{"drvfs_9p_paths.txt", "CDEFHIJKX"},
                                         Fixture{"virtiofs_tags.txt", "CDEFGHIV"},
                                         Fixture{"virtiofs_aggregate.txt", "CEFHM"},
                                         Fixture{"virtiofs_single.txt", "DEKLQRT"}, Fixture{"windows_paths.txt", ""},
                                         Fixture{"folder_binds.txt", "A"}, Fixture{"high_bytes.txt", "IJK"}),
                         [](testing::TestParamInfo<Fixture> const& test) {
                             std::string name = test.param.file;
                             return name.substr(0, name.find('.'));
                         });

struct Text {
    char const* name;
    std::string text;
    char const* letters;
};

void PrintTo(Text const& t, std::ostream* os)
{
    *os << t.name;
}

class MountTableText : public testing::TestWithParam<Text> {};

TEST_P(MountTableText, NamesItsDrives)
{
    EXPECT_EQ(scan(GetParam().text), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MountTableText,
    testing::Values(
        Text{"empty", "", ""},
        Text{"last_line_unterminated", "1 0 0:1 / /proc rw - proc proc rw\n2 1 0:2 / /z rw - drvfs Z: rw", "Z"},
        Text{"no_source_or_options", "1 0 0:1 / /a rw - drvfs A:\n2 0 0:2 / /mnt/b rw - tmpfs", "AB"},
        Text{"separator_ends_line", "1 0 0:1 / /mnt/d rw -", "D"},
        Text{"no_separator", "1 0 0:1 / /mnt/c rw shared:1 drvfs C: rw\n", ""},
        Text{"too_few_fields", "1 0 0:1 / /mnt/c\n1 0 0:1 /\n", ""},
        Text{"separator_after_mount_options_only", "1 0 0:1 / /x - tmpfs L: rw\n1 0 0:1 / /y - - tmpfs H: rw\n", "H"},
        Text{"optional_fields", "1 0 0:1 / /mnt/e rw shared:1 master:2 propagate_from:3 unbindable - tmpfs none rw\n",
             "E"},
        Text{"blank_lines", "\n\n1 0 0:1 / /a rw - x A: rw\n\n", "A"},
        Text{"bit_25", "1 0 0:1 / /mnt/z rw - tmpfs tmpfs rw\n", "Z"},
        Text{"nul_inside", std::string("1 0 0:1 / /a rw - x A:\0 rw\n2 0 0:2 / /b rw - x B: rw\n", 53), "B"},
        Text{"one_drive_per_entry", "1 0 0:1 / /mnt/d rw - drvfs C: rw\n", "C"},
        Text{"options_to_line_end", "1 0 0:1 / /k rw - 9p drvfs rw,symlinkroot=/my drives/,aname=drvfs;path=K:\\", "K"},
        Text{"device_at_automount_point", "1 0 8:17 / /mnt/d rw,relatime - ext4 /dev/sdb1 rw\n", "D"},
        Text{"last_path_counts", "1 0 0:1 / /p rw - 9p drvfs rw,aname=drvfs;path=C:\\Users;path=E:\\\n", "E"},
        Text{"path_ends_text", "1 0 0:1 / /p rw - 9p drvfs rw,aname=drvfs;path=C", ""},
        Text{"automount_point_of_a_share", "1 0 0:1 / /mnt/s rw - cifs //nas/s rw\n", ""}),
    [](testing::TestParamInfo<Text> const& test) { return test.param.name; });

}  // namespace
