#pragma once

#include <stddef.h>

#include "drive_letter.hpp"
#include "mount_table/mountinfo.hpp"

// The length of a GUID without braces, 8-4-4-4-12 hex digits, as WSL tags virtiofs shares.
constexpr size_t guid_length = 36;

// The target of the link that WSL's init leaves for the virtiofs share whose tag is the
// GUID of guid_length characters at tag, as raw bytes: writes at most size bytes of it
// to path and returns how many, or -1 when there is no such share.
using ShareLookup = ptrdiff_t (*)(char const* tag, char* path, size_t size);

// The drive that a mount entry names as WSL mounts drives, or no_drive.
// It names drive K when its Windows path is the root of K ("K:", "K:\" or "K:/", either
// case). Its Windows path is, by the first of these that gives one: its source; a 9p
// drvfs mount's last path=; a virtiofs tag "drvfs[a]K<digits>", or the link target that
// lookup tells for a GUID source, or for an aggregate share's root "/<GUID>". An entry
// without one names K when mounted exactly at /mnt/k. A bind of a folder names none, nor
// does a mount under /run/wsl/virtiofs-mounts/.
// These rules are stated again in the fuzz reference (fuzz/reference_wsl_rules.hpp),
// doc/linux-drives.md and the man page (doc/ostrel.1): a change here changes them too.
int wsl_drive(MountEntry const& entry, ShareLookup lookup);
