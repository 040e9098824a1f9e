#pragma once
// What the unit tests and the fuzz targets share: reading a file the build names, a text
// with nothing readable after it, a share lookup's answer as readlink gives it, and what
// a GUID is. It shares nothing with the code under test.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

inline std::string read_file(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of a text that ends where a page ends, followed by a page that cannot be read
// at all, so that a read past the text's end faults at once, without a sanitizer. An
// empty text starts at that page.
class GuardedText {
  public:
    explicit GuardedText(std::string_view text)
    {
        auto const page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        std::size_t const readable = (text.size() + page - 1) / page * page;
        size_ = readable + page;
        void* const pages = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) std::abort();
        pages_ = static_cast<char*>(pages);
        if (mprotect(pages_ + readable, page, PROT_NONE) != 0) std::abort();
        text_ = pages_ + readable - text.size();
        if (!text.empty()) std::memcpy(text_, text.data(), text.size());
        length_ = text.size();
    }
    GuardedText(GuardedText const&) = delete;
    GuardedText& operator=(GuardedText const&) = delete;
    ~GuardedText() { munmap(pages_, size_); }

    char* data() const { return text_; }
    std::size_t size() const { return length_; }

  private:
    char* pages_ = nullptr;
    char* text_ = nullptr;
    std::size_t size_ = 0;
    std::size_t length_ = 0;
};

// The tests' own count of a GUID's characters, 8-4-4-4-12.
constexpr std::size_t guid_size = 36;

// 8-4-4-4-12 hex digits: the only tags a reader may ask the share lookup about.
inline bool is_guid(std::string_view s)
{
    static constexpr std::string_view hex = "0123456789abcdefABCDEF";
    if (s.size() != guid_size) return false;
    for (std::size_t n = 0; n < s.size(); ++n) {
        bool const dash = n == 8 || n == 13 || n == 18 || n == 23;
        if (dash ? s[n] != '-' : hex.find(s[n]) == std::string_view::npos) return false;
    }
    return true;
}

// A link's target as readlink writes it to path: cut short at size, with nothing after
// it. The rest of the buffer is first filled with separators, so that a reader that
// looks past the target's end finds a path that would name no drive.
inline std::ptrdiff_t give_link_target(std::string const& target, char* path, std::size_t size)
{
    std::fill(path, path + size, '/');
    std::size_t const length = std::min(size, target.size());
    std::memcpy(path, target.data(), length);
    return static_cast<std::ptrdiff_t>(length);
}
