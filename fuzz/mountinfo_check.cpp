// The mountinfo parser on any bytes: it stays inside them, and cuts out the same entries,
// field by field, as a plain splitter that takes one line and one space at a time. A
// difference shows the first entry that differs, and the reference's in its place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.hpp"
#include "mount_table/mountinfo.hpp"
#include "reference_mountinfo.hpp"
#include "test_support.hpp"

namespace {

bool same(RawFields const& a, RawFields const& b)
{
    return a.root == b.root && a.point == b.point && a.type == b.type && a.source == b.source && a.options == b.options;
}

std::string_view view(Span s)
{
    return {s.begin, static_cast<std::size_t>(s.end - s.begin)};
}

std::string shown(std::vector<RawFields> const& entries, std::size_t n)
{
    if (n >= entries.size()) return "none";
    RawFields const& e = entries[n];
    return "root " + quoted(e.root) + ", point " + quoted(e.point) + ", type " + quoted(e.type) + ", source " +
           quoted(e.source) + ", options " + quoted(e.options);
}

void keep(MountEntry const& entry, void* context)
{
    static_cast<std::vector<RawFields>*>(context)->push_back(
        {view(entry.root), view(entry.point), view(entry.type), view(entry.source), view(entry.options)});
}

}  // namespace

std::string check_input(std::uint8_t const* data, std::size_t size)
{
    GuardedText const text(std::string_view(reinterpret_cast<char const*>(data), size));
    std::vector<RawFields> const want = reference_entries(std::string_view(text.data(), size));

    std::vector<RawFields> got;
    read_mount_entries(text.data(), size, keep, &got);
    if (std::equal(got.begin(), got.end(), want.begin(), want.end(), same)) return {};
    std::size_t n = 0;
    while (n < got.size() && n < want.size() && same(got[n], want[n])) ++n;
    std::string const counts =
        got.size() == want.size() ? ""
                                  : std::to_string(got.size()) + " entries, want " + std::to_string(want.size()) + "\n";
    return counts + "entry " + std::to_string(n + 1) + ": " + shown(got, n) + "\nwant: " + shown(want, n);
}
