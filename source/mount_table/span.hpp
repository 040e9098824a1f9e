#pragma once

#include <stddef.h>
#include <string.h>

// A run of bytes, [begin, end), that belongs to someone else.
struct Span {
    char const* begin;
    char const* end;
};

inline size_t length(Span s)
{
    return static_cast<size_t>(s.end - s.begin);
}

// Words are literals, so that their lengths are known as the code is compiled.
template <size_t size> bool starts_with(Span s, char const (&prefix)[size])
{
    return length(s) >= size - 1 && memcmp(s.begin, prefix, size - 1) == 0;
}

template <size_t size> bool equals(Span s, char const (&word)[size])
{
    return length(s) == size - 1 && memcmp(s.begin, word, size - 1) == 0;
}

// Cuts rest at the byte at, which leaves rest with what follows it, and returns what came before.
inline Span cut(Span& rest, char const* at)
{
    Span const part{rest.begin, at};
    rest.begin = at == rest.end ? at : at + 1;
    return part;
}
