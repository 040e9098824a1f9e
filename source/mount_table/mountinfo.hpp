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

// A mountinfo text as it is cut into entries. Its separators are looked for a word of
// eight bytes at a time: each word is loaded and tested once, however many fields it holds.
struct MountinfoScan {
    Span rest;         // from the next field to the end of the text
    char const* word;  // the start of the word being looked through
    char const* last;  // the start of the text's last word, which holds its last 1 to 8 bytes
    uint64_t hits;     // the high bit of each byte of word that is below 0x21 (a space, a line
                       // feed or another control character) and that the scan has not yet passed
};

// Starts a scan of the size bytes at text, which it never reads beyond.
MountinfoScan scan_mountinfo(char const* text, size_t size);

// Cuts the next entry off into entry, skipping lines that are none; false at the text's end.
bool next_mount_entry(MountinfoScan& scan, MountEntry& entry);
