// The command on any argument vector and any query result: the output is the one
// the arguments and drives call for, with its status; usage, for no argument, an empty
// one or a switch ("-..." or "/..."), makes no query; and nothing past the first byte
// of the first argument is ever read.
#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/asan_interface.h>
#include <stdio.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

void poison(void const* begin, std::size_t size, bool on)
{
    if (on) {
        ASAN_POISON_MEMORY_REGION(begin, size);
    } else {
        ASAN_UNPOISON_MEMORY_REGION(begin, size);
    }
}

// The bytes the command must not read: argument 1 past its first byte, and the later arguments.
void poison_unread_bytes(std::vector<char*> const& argv, std::vector<std::size_t> const& sizes, bool on)
{
    if (argv.size() > 2) poison(argv[1] + 1, sizes[1] - 1, on);
    for (std::size_t i = 2; i + 1 < argv.size(); ++i) poison(argv[i], sizes[i], on);
}

// The slots of the later arguments, and the closing null, in the vector.
void poison_later_slots(std::vector<char*>& argv, bool on)
{
    if (argv.size() > 2) poison(&argv[2], (argv.size() - 2) * sizeof argv[0], on);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    int const argc = input.ConsumeIntegralInRange(1, 4);
    query_result.failed = input.ConsumeBool();
    query_result.mask = query_result.failed ? 0 : input.ConsumeIntegral<std::uint32_t>();
    query_result.error = query_result.failed ? input.ConsumeIntegral<std::uint32_t>() : 0;

    // Each argument in a buffer of exactly its size, so that a read past it is caught.
    std::vector<char*> argv(static_cast<std::size_t>(argc) + 1, nullptr);
    std::vector<std::size_t> sizes(argv.size(), 0);
    for (std::size_t i = 0; i + 1 < argv.size(); ++i) {
        std::string const text = i == 0 ? "ostrel" : input.ConsumeRandomLengthString();
        sizes[i] = std::strlen(text.c_str()) + 1;
        argv[i] = static_cast<char*>(std::malloc(sizes[i]));
        std::memcpy(argv[i], text.c_str(), sizes[i]);
    }

    char* text = nullptr;
    std::size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    queries = 0;
    poison_unread_bytes(argv, sizes, true);
    poison_later_slots(argv, true);
    int const status = ostrel(argc, argv.data(), fake_query, out);
    poison_later_slots(argv, false);
    poison_unread_bytes(argv, sizes, false);
    fclose(out);

    Expected const want = expected(argc, argv[1]);
    if (std::string(text, length) != want.out || status != want.status) std::abort();
    if (queries != (want.status == -2 ? 0 : 1)) std::abort();
    std::free(text);
    for (char* arg : argv) std::free(arg);
    return 0;
}
