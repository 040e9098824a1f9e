/*
 * Reads the process's mount table whole into memory and has drives_in_mount_table turn the text
 * into a mask. A failed open, read or allocation ends in a DriveSet that carries errno instead.
 */
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "drives.hpp"
#include "drives/mount_table.hpp"

namespace {

// Reads fd to its end into a malloc'd buffer; returns nullptr with errno set on failure.
char* read_all(int fd, std::size_t& size)
{
    std::size_t capacity = std::size_t{64} * 1024;
    char* text = static_cast<char*>(std::malloc(capacity));
    size = 0;
    while (text != nullptr) {
        ssize_t const got = read(fd, text + size, capacity - size);
        if (got == 0) return text;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        size += static_cast<std::size_t>(got);
        // A full buffer doubles, 64 KiB to 128 KiB at first, since a read of 0 bytes would return
        // 0 and pass for the end.
        if (size < capacity) continue;
        capacity *= 2;
        char* const larger = static_cast<char*>(std::realloc(text, capacity));
        if (larger == nullptr) break;
        text = larger;
    }
    // Kept across free, which may change errno on some C libraries.
    int const error = errno;
    std::free(text);
    errno = error;
    return nullptr;
}

DriveSet failure(int error)
{
    return {0, true, static_cast<std::uint32_t>(error)};
}

}  // namespace

DriveSet query_drives()
{
    int const fd = open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure(errno);
    std::size_t size = 0;
    char* const text = read_all(fd, size);
    // Taken before close can overwrite it; it means something only when text is null.
    int const error = errno;
    close(fd);
    if (text == nullptr) return failure(error);
    std::uint32_t const mask = drives_in_mount_table(text, size);
    std::free(text);
    return {mask, false, 0};
}
