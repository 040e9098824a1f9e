// Usage: TARGET_replay FOLDER...
// Checks every file in the folders, as the fuzz target checks an input, each read into
// a text with nothing readable after it. The first that differs from the reference
// fails the run, named with what differs; a fault or an abort names the file first; a
// run that finds no file fails, as it would have checked nothing.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "check.hpp"
#include "test_support.hpp"

namespace {

std::string checking;

void name_the_input(int signal)
{
    char const before[] = "failed on ";
    (void)!write(STDERR_FILENO, before, sizeof before - 1);
    (void)!write(STDERR_FILENO, checking.data(), checking.size());
    (void)!write(STDERR_FILENO, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

int main(int argc, char** argv)
{
    for (int const signal : {SIGSEGV, SIGBUS, SIGABRT}) std::signal(signal, name_the_input);
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        for (auto const& entry : std::filesystem::directory_iterator(argv[i])) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
    }
    for (auto const& input : inputs) {
        checking = input.string();
        GuardedText const text(read_file(checking));
        std::string const differs = check_input(reinterpret_cast<std::uint8_t const*>(text.data()), text.size());
        if (!differs.empty()) {
            std::fprintf(stderr, "failed on %s:\n%s\n", checking.c_str(), differs.c_str());
            return 1;
        }
    }
    std::printf("%zu inputs checked\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
