# shellcheck shell=bash
# Usage: pyflakes.sh SOURCE_DIR
# Every Python script passes pyflakes, Debian's, which reads it as Debian's python3 does.
# shellcheck source=test/lint/files.sh
. "$(dirname "$0")/files.sh"
echo "pyflakes $(/usr/bin/pyflakes3 --version)"
lint python /usr/bin/pyflakes3
