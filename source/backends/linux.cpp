#include <errno.h>
#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include "drives.hpp"
#include "mount_table/mount_table.hpp"
#include "mount_table/wsl_rules.hpp"

namespace {

// Reads fd to its end into a malloc'd buffer; returns nullptr with errno set on failure.
char* read_all(int fd, size_t& size)
{
    size_t capacity = size_t{64} * 1024;
    char* text = static_cast<char*>(malloc(capacity));
    size = 0;
    if (text == nullptr) return nullptr;
    for (;;) {
        ssize_t const got = read(fd, text + size, capacity - size);
        if (got == 0) return text;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        size += static_cast<size_t>(got);
        if (size < capacity) continue;
        capacity *= 2;
        char* const larger = static_cast<char*>(realloc(text, capacity));
        if (larger == nullptr) break;
        text = larger;
    }
    int const error = errno;
    free(text);
    errno = error;
    return nullptr;
}

// WSL's init leaves a link for each virtiofs share, named by its tag, whose target is
// the share's Windows path: only the link is read, never what it points to.
ptrdiff_t share_path(char const* tag, char* target, size_t size)
{
    // The tag takes the place of the x's, before the closing NUL.
    char link[] = "/run/wsl/virtiofs/xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    memcpy(link + sizeof link - 1 - guid_length, tag, guid_length);
    return readlink(link, target, size);
}

DriveSet failure(int error)
{
    return {0, true, static_cast<uint32_t>(error)};
}

}  // namespace

// The descriptor may be 0, 1 or 2 when the caller closed a standard stream: any one works.
DriveSet query_drives()
{
    int const fd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure(errno);
    size_t size = 0;
    char* const text = read_all(fd, size);
    int const error = errno;
    close(fd);
    if (text == nullptr) return failure(error);
    uint32_t const mask = drives_in_mount_table(text, size, share_path);
    free(text);
    return {mask, false, 0};
}
