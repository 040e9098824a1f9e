#pragma once

#include <stddef.h>

#include "mount_table/mountinfo.hpp"

// The target of the link that WSL's init leaves for the virtiofs share whose tag is the
// 36-character GUID at tag, as raw bytes: writes at most size bytes of it to path and
// returns how many, or -1 when there is no such share.
using ShareLookup = ptrdiff_t (*)(char const* tag, char* path, size_t size);

// The drive index 0 to 25 that a mount entry names as WSL mounts drives, or -1 for none.
// It names drive K when its Windows path is the root of K ("K:", "K:\" or "K:/", either
// case). Its Windows path is, by the first of these that gives one: its source; a 9p
// drvfs mount's last path=; a virtiofs tag "drvfs[a]K<digits>", or the link target that
// lookup tells for a GUID source, or for an aggregate share's root "/<GUID>". An entry
// without one names K when mounted exactly at /mnt/k. A bind of a folder names none, nor
// does a mount under /run/wsl/virtiofs-mounts/.
int wsl_drive(MountEntry const& entry, ShareLookup lookup);
