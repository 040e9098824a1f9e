# The repository as a user meets it: a release built, signed with a throwaway key, by
# the tests themselves at package releases 1 and 2, make-repository's tree from it, and
# apt, dnf, zypper and pacman installing, upgrading and removing Ostrel from that tree,
# served on 127.0.0.1, and refusing what is not the key's. The release is every release
# preset's, of CMakePresets.json; the clients install the packages of the one whose .deb
# this machine's dpkg installs.
set(repository_packages "${CMAKE_CURRENT_BINARY_DIR}/repository")
set(repository_tests "${PROJECT_SOURCE_DIR}/test/repository")
add_test(NAME repository.packages
  COMMAND bash "${repository_tests}/make_packages.sh" "${repository_packages}" "${PROJECT_SOURCE_DIR}")
add_test(NAME repository.tree COMMAND bash "${repository_tests}/tree.sh" "${repository_packages}" "${PROJECT_SOURCE_DIR}")
set(repository_clients "")
foreach(client IN ITEMS apt dnf zypper pacman)
  add_test(NAME repository.${client}
    COMMAND bash "${repository_tests}/${client}.sh" "${repository_packages}" "${OSTREL_USAGE_FILE}")
  list(APPEND repository_clients repository.${client})
endforeach()
# It builds four releases, each signed, which takes two minutes on two cores.
set_tests_properties(repository.packages PROPERTIES FIXTURES_SETUP repository TIMEOUT 900)
set_tests_properties(repository.tree ${repository_clients} PROPERTIES FIXTURES_REQUIRED repository SKIP_RETURN_CODE 77)
# The whole release, made of those packages folders by make-release for the project's
# address.
add_test(NAME repository.release
  COMMAND bash "${repository_tests}/release.sh" "${repository_packages}" "${PROJECT_SOURCE_DIR}" "${OSTREL_URL}"
  "${OSTREL_SCHEMA_DIR}")
set_tests_properties(repository.release PROPERTIES FIXTURES_REQUIRED repository SKIP_RETURN_CODE 77)
# The README's check of a download, on a release that make-release made of them.
add_test(NAME repository.download COMMAND bash "${repository_tests}/download.sh" "${repository_packages}" "${PROJECT_SOURCE_DIR}")
set_tests_properties(repository.download PROPERTIES FIXTURES_REQUIRED repository)
