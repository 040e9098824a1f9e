#pragma once

#include "drive_letter.hpp"
#include "mount_table/span.hpp"

// Windows paths as the mount table writes them, where the kernel escapes a backslash as
// "\134" (though WSL's 9p options may hold it raw), and as a link's raw target holds
// them, where "\134" is four characters. Drives are as drive_letter.hpp has them.

// The drive whose root path is: "K:", "K:/", "K:\" or "K:\134", either case; else no_drive.
int table_root(Span path);

// The drive whose root a link target is: "K:", "K:/" or "K:\", either case; else no_drive.
int link_root(Span path);

// Whether the table's path is a Windows one: on a drive ("K:..."), or a share, which
// starts with two separators, each "/" or the escaped backslash "\134": "\134\134..."
// (Windows' "\\..."), "//...", or a mix such as "/\134...".
bool table_windows_path(Span path);

// Whether a link target is a Windows path: on a drive, or a share, which starts with two
// separators, each "/" or "\": "\\...", "//...", or a mix such as "/\...".
bool link_windows_path(Span path);
