#pragma once

#include <cstddef>
#include <cstdint>

// The drives that a /proc/self/mounts text names, as a drive mask: a source that is
// a drive root ("K:", "K:\" or "K:/", either case) or a mount point exactly /mnt/k.
std::uint32_t drives_in_mount_table(char const* text, std::size_t size);
