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

// What read_mount_entries gives each entry to, with the context its caller passed.
using MountEntryVisitor = void (*)(MountEntry const& entry, void* context);

// Cuts the size bytes at text, which it never reads beyond, into entries, skipping lines
// that are none, and gives each to visit in turn.
void read_mount_entries(char const* text, size_t size, MountEntryVisitor visit, void* context);
