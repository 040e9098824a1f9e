#pragma once

// A drive is its index, 0 for A to 25 for Z; no_drive stands for none.
constexpr int no_drive = -1;

// The drive of an ASCII letter in either case, no_drive for any other byte.
// Only ASCII counts: no locale has a say in what names a drive.
inline int drive_index(char c)
{
    auto const byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') return byte - 'a';
    if (byte >= 'A' && byte <= 'Z') return byte - 'A';
    return no_drive;
}
