#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drives/mount_table.hpp"

namespace {

// The drives a table names, as letters, so that a failure shows which drive is wrong.
std::string scan(std::string const& text)
{
    std::uint32_t const mask = drives_in_mount_table(text.data(), text.size());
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
    std::ifstream in(std::string(FIXTURES "/mounts/") + GetParam().file, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().file;
    std::string const text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(scan(text), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(Formats, MountTableFile,
                         testing::Values(Fixture{"wsl1_drvfs.txt", "CDG"}, Fixture{"wsl2_9p.txt", "CE"},
                                         Fixture{"wsl2_virtio_9p.txt", "CD"}, Fixture{"wsl2_virtiofs.txt", "CDF"},
                                         Fixture{"plain_linux.txt", ""}, Fixture{"escaped_fields.txt", "C"},
                                         Fixture{"drive_like_sources.txt", ""}, Fixture{"lower_case.txt", "CDE"},
                                         Fixture{"drvfs_9p_paths.txt", "CDEFHIJKX"},
                                         Fixture{"virtiofs_tags.txt", "CDEFGHV"}, Fixture{"windows_paths.txt", ""}),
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
    testing::Values(Text{"empty", "", ""},
                    Text{"last_line_unterminated", "proc /proc proc rw 0 0\nZ: /z drvfs rw 0 0", "Z"},
                    Text{"no_options", "A: /a\ntmpfs /mnt/b", "AB"}, Text{"source_only", "C:\nD:", ""},
                    Text{"blank_lines", "\n\nA: /a x 0 0\n\n", "A"}, Text{"bit_25", "tmpfs /mnt/z tmpfs rw 0 0\n", "Z"},
                    Text{"nul_inside", std::string("A:\0 /a x\nB: /b x\n", 17), "B"},
                    Text{"one_drive_per_entry", "C: /mnt/d drvfs rw 0 0\n", "C"},
                    Text{"options_to_line_end", "drvfs /k 9p aname=drvfs;path=K:\\", "K"},
                    Text{"no_type", "drvfs /mnt/c", "C"},
                    Text{"device_at_automount_point", "/dev/sdb1 /mnt/d ext4 rw 0 0\n", "D"},
                    Text{"last_path_counts", "drvfs /p 9p aname=drvfs;path=C:\\Users;path=E:\\ 0 0\n", "E"},
                    Text{"last_option_before_numbers", "drvfs /mnt/x 9p aname=drvfs;path=C:\\ 0 0\n", "C"}),
    [](testing::TestParamInfo<Text> const& test) { return test.param.name; });

}  // namespace
