"""Usage: mount_many.py DIR COUNT

Mounts COUNT small tmpfs file systems under DIR, one mount(2) call each, so that
the mount table grows by COUNT entries in seconds rather than minutes."""

import ctypes
import os
import sys

libc = ctypes.CDLL(None, use_errno=True)


def main(directory, count):
    for n in range(int(count)):
        point = os.path.join(directory, str(n)).encode()
        os.makedirs(point, exist_ok=True)
        if libc.mount(b"none", point, b"tmpfs", 0, b"size=4k") != 0:
            error = ctypes.get_errno()
            sys.exit(f"mount {point.decode()}: {os.strerror(error)}")


if __name__ == "__main__":
    main(*sys.argv[1:])
