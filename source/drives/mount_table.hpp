#pragma once

#include <stddef.h>
#include <stdint.h>

// The Windows path of the WSL virtiofs share whose tag is the 36-character GUID at tag:
// writes at most size bytes of it to path and returns how many, or -1 when there is no
// such share.
using ShareLookup = ptrdiff_t (*)(char const* tag, char* path, size_t size);

// The drives that a /proc/self/mountinfo text names, as a drive mask. An entry names
// drive K when its Windows path is the root of K ("K:", "K:\" or "K:/", either case).
// Its Windows path is, by the first of these that gives one: its source; a 9p drvfs
// mount's last path=; a virtiofs tag "drvfs[a]K<digits>", or the share that lookup tells
// for a GUID source, or for an aggregate share's root "/<GUID>". An entry without one
// names K when mounted exactly at /mnt/k. A bind of a folder names none, nor does a
// mount under /run/wsl/virtiofs-mounts/.
uint32_t drives_in_mount_table(char const* text, size_t size, ShareLookup lookup);
