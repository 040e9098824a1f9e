// The command on any argument vector and any query result: the output is the one
// the arguments and drives call for, with its status; usage, for no argument, an empty
// one or a switch ("-..." or "/..."), makes no query; and nothing past the first byte
// of the first argument is ever read. A difference names the arguments and the query's
// result, and shows the status, the output and the number of queries that differ, each
// beside the one wanted.
//
// An input is: a byte whose value modulo 4, plus 1, is argc; a byte whose low bit
// tells that the query failed; four bytes, lowest first, of the drive mask or of the
// error; then the arguments after argv[0], each ended by a NUL byte or the input's end,
// an argument the input does not reach being empty.
#include <sanitizer/asan_interface.h>
#include <stdio.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check.hpp"
#include "command.hpp"
#include "test_support.hpp"

namespace {

DriveSet query_result;
int queries;

DriveSet fake_query()
{
    ++queries;
    return query_result;
}

std::string const usage = read_file(USAGE_FILE);

struct Expected {
    std::string out;
    int status;
};

Expected expected(int argc, char const* first)
{
    if (argc < 2 || first[0] == '\0' || first[0] == '-' || first[0] == '/') return {usage, -2};
    if (query_result.failed) {
        auto const code = static_cast<int>(query_result.error);
        return {"Ostrel is Failed(GetLogicalDrives Error:" + std::to_string(code) + ")\n", -1};
    }
    char const typed = first[0];
    bool const letter = (typed >= 'A' && typed <= 'Z') || (typed >= 'a' && typed <= 'z');
    bool const available = letter && ((query_result.mask >> ((typed | 0x20) - 'a')) & 1U) != 0;
    return {std::string(1, typed) + (available ? ": is available.\n" : ": is not available.\n"), available ? 1 : 0};
}

// A drive mask as eight hex digits.
std::string hex_mask(std::uint32_t mask)
{
    static constexpr std::string_view hex = "0123456789abcdef";
    std::string shown;
    for (int shift = 28; shift >= 0; shift -= 4) shown += hex[(mask >> shift) & 0xfU];
    return shown;
}

// Cuts the first byte off input; 0 when it is used up.
unsigned char take_byte(std::string_view& input)
{
    if (input.empty()) return 0;
    auto const byte = static_cast<unsigned char>(input[0]);
    input.remove_prefix(1);
    return byte;
}

// Cuts the next argument off input, up to a NUL byte.
std::string_view take_argument(std::string_view& input)
{
    std::string_view const argument = input.substr(0, input.find('\0'));
    input.remove_prefix(std::min(input.size(), argument.size() + 1));
    return argument;
}

void poison(void const* begin, std::size_t size, bool on)
{
    if (on) {
        ASAN_POISON_MEMORY_REGION(begin, size);
    } else {
        ASAN_UNPOISON_MEMORY_REGION(begin, size);
    }
}

// The arguments after argv[0] and the query's result, as a difference names them.
std::string inputs(std::vector<std::unique_ptr<GuardedText>> const& args)
{
    std::string shown = "arguments";
    for (std::size_t i = 1; i < args.size(); ++i) shown += " " + quoted({args[i]->data(), args[i]->size() - 1});
    if (query_result.failed) return shown + ", the query failing with error " + std::to_string(query_result.error);
    return shown + ", the query giving drives 0x" + hex_mask(query_result.mask);
}

// The bytes the command must not read, which a sanitizer build tells: argument 1 past
// its first byte, the later arguments, and the vector's slots for them and its closing null.
void poison_unread(std::vector<char*>& argv, std::vector<std::unique_ptr<GuardedText>> const& args, bool on)
{
    if (argv.size() <= 2) return;
    poison(args[1]->data() + 1, args[1]->size() - 1, on);
    for (std::size_t i = 2; i < args.size(); ++i) poison(args[i]->data(), args[i]->size(), on);
    poison(&argv[2], (argv.size() - 2) * sizeof argv[0], on);
}

}  // namespace

std::string check_input(std::uint8_t const* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<char const*>(data), size);
    int const argc = 1 + take_byte(input) % 4;
    query_result.failed = (take_byte(input) & 1U) != 0;
    std::uint32_t value = 0;
    for (unsigned shift = 0; shift < 32; shift += 8) value |= std::uint32_t{take_byte(input)} << shift;
    query_result.mask = query_result.failed ? 0 : value;
    query_result.error = query_result.failed ? value : 0;

    // Each argument, with its NUL, ends where a page ends, so that a read past it faults.
    std::vector<std::unique_ptr<GuardedText>> args;
    std::vector<char*> argv;
    for (int i = 0; i < argc; ++i) {
        std::string const text(i == 0 ? std::string_view("ostrel") : take_argument(input));
        args.push_back(std::make_unique<GuardedText>(std::string_view(text.c_str(), text.size() + 1)));
        argv.push_back(args.back()->data());
    }
    argv.push_back(nullptr);

    char* text = nullptr;
    std::size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    queries = 0;
    poison_unread(argv, args, true);
    int const status = ostrel(argc, argv.data(), fake_query, out);
    poison_unread(argv, args, false);
    fclose(out);
    std::string const got(text, length);
    std::free(text);

    Expected const want = expected(argc, argv[1]);
    int const want_queries = want.status == -2 ? 0 : 1;
    std::string wrong;
    if (status != want.status) wrong += "\nstatus " + std::to_string(status) + ", want " + std::to_string(want.status);
    if (got != want.out) wrong += "\noutput " + quoted(got) + ", want " + quoted(want.out);
    if (queries != want_queries)
        wrong += "\nqueries " + std::to_string(queries) + ", want " + std::to_string(want_queries);
    return wrong.empty() ? wrong : inputs(args) + wrong;
}
