#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "command.hpp"
#include "drive_letter.hpp"
#include "test_support.hpp"

namespace {

// The query handed to ostrel takes no arguments, so its answer and its call count have to pass
// through globals.
DriveSet fake_drives;
int fake_queries;

DriveSet fake_query()
{
    ++fake_queries;
    return fake_drives;
}

struct Outcome {
    std::string out;
    int status;
    int queries;
};

Outcome run(std::vector<char const*> args, DriveSet drives)
{
    fake_drives = drives;
    fake_queries = 0;
    // Callers give just the user's arguments; the program name and the closing null pointer are
    // added here. {"C"} becomes {"ostrel", "C", nullptr}, of size 3, so the count passed is 2.
    args.insert(args.begin(), "ostrel");
    args.push_back(nullptr);
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    int const status = ostrel(static_cast<int>(args.size()) - 1, args.data(), fake_query, out);
    // open_memstream brings text and size up to date on a flush or close, so the stream is closed
    // before they are read. The buffer outlives the stream and has to be freed separately.
    std::fclose(out);
    Outcome result{std::string(text, size), status, fake_queries};
    std::free(text);
    return result;
}

DriveSet drives(std::uint32_t mask)
{
    return {mask, false, 0};
}

DriveSet failed(std::uint32_t error)
{
    return {0, true, error};
}

constexpr std::uint32_t drive_c = 1U << 2;
constexpr std::uint32_t every_bit = 0xFFFFFFFF;

// The usage text as the build configured it, kept in one file for every test.
std::string const usage = read_file(USAGE_FILE);

struct Case {
    char const* name;
    std::vector<char const*> args;
    DriveSet drives;
    std::string out;
    int status;
    int queries;
};

// Rows that expect usage also expect no query; with failed(5), using the query's answer would show
// as an error message. usage has to stay defined above this table, because globals of one file are
// initialised in order of definition. In failed_query_code_is_signed, 0x80070005 is 2147942405,
// and less 2^32 that is the -2147024891 printed.
std::vector<Case> const cases = {
    {"usage_without_argument", {}, drives(every_bit), usage, -2, 0},
    {"usage_for_empty_argument", {""}, drives(every_bit), usage, -2, 0},
    {"usage_for_empty_argument_before_others", {"", "C"}, failed(5), usage, -2, 0},
    {"usage_for_dash_h", {"-h"}, drives(every_bit), usage, -2, 0},
    {"usage_for_double_dash_help", {"--help"}, drives(every_bit), usage, -2, 0},
    {"usage_for_slash_question_mark", {"/?"}, drives(every_bit), usage, -2, 0},
    {"usage_for_lone_dash", {"-"}, drives(every_bit), usage, -2, 0},
    {"usage_for_lone_slash", {"/"}, drives(every_bit), usage, -2, 0},
    {"usage_for_switch_before_a_drive", {"-h", "C"}, failed(5), usage, -2, 0},
    {"upper_case_available", {"C"}, drives(drive_c), "C: is available.\n", 1, 1},
    {"lower_case_tests_same_bit", {"c"}, drives(drive_c), "c: is available.\n", 1, 1},
    {"clear_bit_not_available", {"D"}, drives(drive_c), "D: is not available.\n", 0, 1},
    {"other_bits_do_not_count", {"c"}, drives(every_bit & ~drive_c), "c: is not available.\n", 0, 1},
    {"drive_a_is_bit_0", {"a"}, drives(1U), "a: is available.\n", 1, 1},
    {"drive_z_is_bit_25", {"Z"}, drives(1U << 25), "Z: is available.\n", 1, 1},
    {"empty_drive_set_is_an_answer", {"c"}, drives(0), "c: is not available.\n", 0, 1},
    {"first_byte_only", {"d:\\games\\save"}, drives(1U << 3), "d: is available.\n", 1, 1},
    {"later_arguments_ignored", {"A", "B"}, drives(1U << 1), "A: is not available.\n", 0, 1},
    {"failed_query", {"C"}, failed(5), "Ostrel is Failed(GetLogicalDrives Error:5)\n", -1, 1},
    {"failed_query_code_is_signed",
     {"C"},
     failed(0x80070005),
     "Ostrel is Failed(GetLogicalDrives Error:-2147024891)\n",
     -1,
     1},
    {"failed_query_code_zero", {"C"}, failed(0), "Ostrel is Failed(GetLogicalDrives Error:0)\n", -1, 1},
};

// GoogleTest finds this overload by the argument's type and names the row in a failure, where it
// would otherwise dump the struct's bytes.
void PrintTo(Case const& c, std::ostream* os)
{
    *os << c.name;
}

class Command : public testing::TestWithParam<Case> {};

TEST_P(Command, WritesVerdictAndReturnsStatus)
{
    Case const& c = GetParam();
    Outcome const result = run(c.args, c.drives);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.queries, c.queries);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, Command, testing::ValuesIn(cases),
                         [](testing::TestParamInfo<Case> const& test) { return test.param.name; });

// What names a drive, as the README says it: the 26 ASCII letters in either case, each
// its place in the alphabet. drive_index is checked itself, and not only through the
// verdict: an index off by 32, as 'c' - 'A' is, shifts past the mask's 32 bits, and on
// x86 the shift wraps to the right bit, so that every verdict would still hold.
std::string const upper_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
std::string const lower_letters = "abcdefghijklmnopqrstuvwxyz";

int alphabet_place(char byte)
{
    for (std::string const& letters : {upper_letters, lower_letters}) {
        std::size_t const place = letters.find(byte);
        if (place != std::string::npos) return static_cast<int>(place);
    }
    return no_drive;
}

TEST(DriveLetter, EveryByteIsItsLetterOrNone)
{
    for (int value = 0; value < 256; ++value) {
        char const byte = static_cast<char>(value);
        EXPECT_EQ(drive_index(byte), alphabet_place(byte)) << "byte " << value;
    }
}

// Every other byte than a letter, a switch's first or the end of the argument: the bits
// 26 to 31 and the bits that wrapped indexes would reach are all set, so any byte that
// is tested as a drive index shows up as "available".
TEST(CommandNonLetters, NameNoDrive)
{
    for (int value = 1; value < 256; ++value) {
        char const byte = static_cast<char>(value);
        if (alphabet_place(byte) != no_drive || byte == '-' || byte == '/') continue;
        char const arg[2] = {byte, '\0'};
        Outcome const result = run({arg}, drives(every_bit));
        EXPECT_EQ(result.out, std::string(1, byte) + ": is not available.\n") << "byte " << value;
        EXPECT_EQ(result.status, 0) << "byte " << value;
    }
}

TEST(CommandArguments, OneMebibyteArgumentIsJudgedByItsFirstByte)
{
    std::string const huge(1 << 20, 'c');
    Outcome const result = run({huge.c_str()}, drives(drive_c));
    EXPECT_EQ(result.out, "c: is available.\n");
    EXPECT_EQ(result.status, 1);
}

TEST(CommandLetters, EachTestsItsOwnBit)
{
    for (int index = 0; index < 26; ++index) {
        for (char const base : {'A', 'a'}) {
            char const arg[2] = {static_cast<char>(base + index), '\0'};
            EXPECT_EQ(run({arg}, drives(1U << index)).status, 1) << arg;
            // The XOR clears just the tested bit: for index 2 the mask is 0xFFFFFFFB, and both 'C'
            // and 'c' must give 0.
            EXPECT_EQ(run({arg}, drives(every_bit ^ (1U << index))).status, 0) << arg;
        }
    }
}

// Two pages: the first writable, the second unreadable, so a read that the command
// must not make faults.
class Guarded : public testing::Test {
  protected:
    void SetUp() override
    {
        page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* const pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(pages, MAP_FAILED);
        // Stored before the next assertion, since TearDown runs even after a fatal failure in
        // SetUp and needs it to unmap the pages.
        base = static_cast<char*>(pages);
        ASSERT_EQ(mprotect(unreadable(), page, PROT_NONE), 0);
    }
    void TearDown() override { munmap(base, 2 * page); }
    char* unreadable() const { return base + page; }
    // An argument that starts here has one readable byte and no terminator, so even measuring its
    // length faults. With pages of 4096 bytes this is base + 4095.
    char* last_readable() const { return unreadable() - 1; }

    std::size_t page = 0;
    char* base = nullptr;
};

TEST_F(Guarded, ReadsOnlyTheFirstByte)
{
    *last_readable() = 'd';
    // The second argument points into the unreadable page, so looking at even its first byte would
    // fault as well.
    Outcome const result = run({last_readable(), unreadable()}, drives(1U << 3));
    EXPECT_EQ(result.out, "d: is available.\n");
    EXPECT_EQ(result.status, 1);
}

TEST_F(Guarded, SwitchReadsOnlyTheFirstByte)
{
    *last_readable() = '-';
    Outcome const result = run({last_readable(), unreadable()}, failed(2));
    EXPECT_EQ(result.out, usage);
    EXPECT_EQ(result.status, -2);
    EXPECT_EQ(result.queries, 0);
}

TEST_F(Guarded, FailedQueryReadsOnlyTheFirstByte)
{
    *last_readable() = 'c';
    Outcome const result = run({last_readable()}, failed(2));
    EXPECT_EQ(result.out, "Ostrel is Failed(GetLogicalDrives Error:2)\n");
    EXPECT_EQ(result.status, -1);
}

}  // namespace
