#pragma once

// Drive index 0 to 25 of an ASCII letter in either case, -1 for any other byte.
// Only ASCII counts: no locale has a say in what names a drive.
inline int drive_index(char c)
{
    auto const byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') return byte - 'a';
    if (byte >= 'A' && byte <= 'Z') return byte - 'A';
    return -1;
}
