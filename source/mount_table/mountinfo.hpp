#pragma once

#include <stddef.h>
#include <stdint.h>

#include "mount_table/span.hpp"

// The fields of a /proc/self/mountinfo entry that tell what is mounted where, as the
// kernel writes them: escaped ("\040" for a space), but for the super options.
struct MountEntry {
    Span root;   // the folder of the file system that is mounted, "/" for all of it
    Span point;  // where it is mounted
    Span type;
    Span source;
    Span options;  // the super options, to the line's end; may hold raw spaces
};

// A mountinfo text as it is cut into entries. Its separators are found eight bytes at a
// time, and each word is tested once however many it holds.
struct MountinfoScan {
    Span rest;         // from the next field to the end of the text
    char const* word;  // the eight bytes whose low bytes hits holds
    char const* last;  // the last word, of eight bytes or fewer
    uint64_t hits;     // those not yet taken
};

// Starts a scan of the size bytes at text, which it never reads beyond.
MountinfoScan scan_mountinfo(char const* text, size_t size);

// Cuts the next entry off into entry, skipping lines that are none; false at the text's end.
bool next_mount_entry(MountinfoScan& scan, MountEntry& entry);
