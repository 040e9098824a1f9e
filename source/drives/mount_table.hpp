#pragma once

#include <stddef.h>
#include <stdint.h>

// The drives that a /proc/self/mounts text names, as a drive mask. Each entry names at
// most one, by the first of these that applies: a source that is a drive root ("K:",
// "K:\" or "K:/", either case); a 9p drvfs mount whose path= option is a drive root, or
// else names none; a virtiofs source tagged "drvfs[a]K<digits>"; a mount point exactly
// /mnt/k, unless the source is a Windows folder or share.
uint32_t drives_in_mount_table(char const* text, size_t size);
