// The mount-table reader on any bytes: it stays inside them, names only drives A to Z,
// asks the share lookup only about GUIDs, and on lines as the kernel writes them it
// agrees with the plain reference reader of reference_wsl_rules.hpp.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check.hpp"
#include "mount_table/mount_table.hpp"
#include "reference_wsl_rules.hpp"
#include "test_support.hpp"

namespace {

bool asked_about_other_than_a_guid = false;

ptrdiff_t fake_links(char const* tag, char* path, size_t size)
{
    std::string_view const guid(tag, guid_length);
    if (!is_guid(guid)) asked_about_other_than_a_guid = true;
    std::string const target = share_target(guid);
    return target.empty() ? -1 : give_link_target(target, path, size);
}

}  // namespace

void check_input(std::uint8_t const* data, std::size_t size)
{
    GuardedText const text(std::string_view(reinterpret_cast<char const*>(data), size));
    std::uint32_t const mask = drives_in_mount_table(text.data(), size, fake_links);
    if ((mask >> 26) != 0 || asked_about_other_than_a_guid) std::abort();

    bool well_formed = false;
    std::uint32_t const want = reference_drives(std::string_view(text.data(), size), well_formed);
    if ((mask & want) != want) std::abort();
    if (well_formed && mask != want) std::abort();
}
