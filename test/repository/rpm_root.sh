# shellcheck shell=bash
# Sourced by the tests of dnf and zypper, whose roots are RPM databases.
# shellcheck disable=SC2034  # client.sh reads where a tree has the package
folder=rpm suffix=.x86_64.rpm

# shellcheck disable=SC2154  # root is client.sh's
rpm() {
    command rpm --root "$root" --noplugins "$@"
}

installed() {
    query_package "package ostrel is not installed" rpm -q --queryformat '%{VERSION}-%{RELEASE}\n' ostrel
}

version_of() {
    command rpm -q --nosignature --queryformat '%{VERSION}-%{RELEASE}\n' -p "$1"
}

signatures() {
    echo "rpm/repodata/repomd.xml.asc armored"
}
