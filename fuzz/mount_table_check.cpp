// The mount-table reader on any bytes: it stays inside them, names only drives A to Z,
// asks the share lookup only about GUIDs, and on lines as the kernel writes them it
// agrees with the plain reference reader of reference_wsl_rules.hpp. A difference names
// the drives that each found, or the tag that was not a GUID.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.hpp"
#include "mount_table/mount_table.hpp"
#include "reference_wsl_rules.hpp"
#include "test_support.hpp"

namespace {

// The first tag that the reader asked about and that is no GUID; empty when there is none.
std::string not_a_guid;

ptrdiff_t fake_links(char const* tag, char* path, size_t size)
{
    std::string_view const guid(tag, guid_length);
    if (!is_guid(guid) && not_a_guid.empty()) not_a_guid = guid;
    std::string const target = share_target(guid);
    return target.empty() ? -1 : give_link_target(target, path, size);
}

// The drives of a mask, by letter, and whether it has bits past Z.
std::string letters(std::uint32_t mask)
{
    std::string shown;
    for (int drive = 0; drive < 26; ++drive) {
        if (((mask >> drive) & 1U) != 0) shown += static_cast<char>('A' + drive);
    }
    if ((mask >> 26) != 0) shown += " and bits past Z";
    return shown.empty() ? "none" : shown;
}

}  // namespace

std::string check_input(std::uint8_t const* data, std::size_t size)
{
    GuardedText const text(std::string_view(reinterpret_cast<char const*>(data), size));
    not_a_guid.clear();
    std::uint32_t const mask = drives_in_mount_table(text.data(), size, fake_links);
    if (!not_a_guid.empty()) return "the share lookup was asked about " + quoted(not_a_guid) + ", no GUID";

    bool well_formed = false;
    std::uint32_t const want = reference_drives(std::string_view(text.data(), size), well_formed);
    if ((mask >> 26) == 0 && (mask & want) == want && (!well_formed || mask == want)) return {};
    return "drives " + letters(mask) + ", want " + letters(want) +
           (well_formed ? "" : " and any others, as the table is not as the kernel writes it");
}
