// The mountinfo parser on any bytes: it stays inside them, and cuts out the same entries,
// field by field, as a plain splitter that takes one line and one space at a time.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "mount_table/mountinfo.hpp"
#include "reference_mountinfo.hpp"

namespace {

bool same(RawFields const& a, RawFields const& b)
{
    return a.root == b.root && a.point == b.point && a.type == b.type && a.source == b.source && a.options == b.options;
}

std::string_view view(Span s)
{
    return {s.begin, static_cast<std::size_t>(s.end - s.begin)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // A copy of exactly the input's size, so that a read past its end is caught.
    auto const text = std::make_unique<char[]>(size);
    if (size != 0) std::memcpy(text.get(), data, size);
    std::vector<RawFields> const want = reference_entries(std::string_view(text.get(), size));

    MountinfoScan scan = scan_mountinfo(text.get(), size);
    MountEntry entry{};
    std::size_t n = 0;
    for (; next_mount_entry(scan, entry); ++n) {
        RawFields const got{view(entry.root), view(entry.point), view(entry.type), view(entry.source),
                            view(entry.options)};
        if (n >= want.size() || !same(got, want[n])) std::abort();
    }
    if (n != want.size()) std::abort();
    return 0;
}
