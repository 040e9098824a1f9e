#pragma once
// What the unit tests and the fuzz targets share: reading a file the build names, and a
// share lookup's answer as readlink gives it.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

inline std::string read_file(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A link's target as readlink writes it to path: cut short at size, with nothing after
// it. The rest of the buffer is first filled with separators, so that a reader that
// looks past the target's end finds a path that would name no drive.
inline std::ptrdiff_t give_link_target(std::string const& target, char* path, std::size_t size)
{
    std::fill(path, path + size, '/');
    std::size_t const length = std::min(size, target.size());
    std::memcpy(path, target.data(), length);
    return static_cast<std::ptrdiff_t>(length);
}
