#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drives/mount_table.hpp"

namespace {

std::uint32_t drives(char const* letters)
{
    std::uint32_t mask = 0;
    for (char const* letter = letters; *letter != '\0'; ++letter) mask |= 1U << (*letter - 'A');
    return mask;
}

std::uint32_t scan(std::string const& text)
{
    return drives_in_mount_table(text.data(), text.size());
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
    EXPECT_EQ(scan(text), drives(GetParam().letters));
}

INSTANTIATE_TEST_SUITE_P(Formats, MountTableFile,
                         testing::Values(Fixture{"wsl1_drvfs.txt", "CDG"}, Fixture{"wsl2_9p.txt", "CE"},
                                         Fixture{"wsl2_virtiofs.txt", "CD"}, Fixture{"plain_linux.txt", ""},
                                         Fixture{"escaped_fields.txt", "C"}, Fixture{"drive_like_sources.txt", ""},
                                         Fixture{"lower_case.txt", "CDE"}),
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
    EXPECT_EQ(scan(GetParam().text), drives(GetParam().letters));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MountTableText,
    testing::Values(Text{"empty", "", ""},
                    Text{"last_line_unterminated", "proc /proc proc rw 0 0\nZ: /z drvfs rw 0 0", "Z"},
                    Text{"no_options", "A: /a\ntmpfs /mnt/b", "AB"}, Text{"source_only", "C:\nD:", ""},
                    Text{"blank_lines", "\n\nA: /a x 0 0\n\n", "A"}, Text{"bit_25", "tmpfs /mnt/z tmpfs rw 0 0\n", "Z"},
                    Text{"nul_inside", std::string("A:\0 /a x\nB: /b x\n", 17), "B"}),
    [](testing::TestParamInfo<Text> const& test) { return test.param.name; });

}  // namespace
