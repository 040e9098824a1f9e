# The .deb's files, and that it requires no other package when the program is static;
# as it ships, lintian finds nothing in it and dpkg installs it.
package_file(deb deb)
package_contents(deb
  "usr/bin/ostrel=$<TARGET_FILE:ostrel>"
  "usr/share/man/man1/ostrel.1.gz=${PROJECT_BINARY_DIR}/ostrel.1.gz"
  "usr/share/doc/ostrel/copyright=${CMAKE_CURRENT_LIST_DIR}/copyright"
  "usr/share/doc/ostrel/${CPACK_OSTREL_DEB_CHANGELOG}=${PROJECT_BINARY_DIR}/changelog.gz"
  "usr/share/lintian/overrides/ostrel=${CMAKE_CURRENT_LIST_DIR}/lintian-overrides")
requires_nothing_test(deb)

if(OSTREL_RELEASE_TESTS)
  add_test(NAME deb.lintian COMMAND bash "${package_checks}/lintian.sh" "${packages}/${deb}")
  add_test(NAME deb.install COMMAND bash "${package_checks}/install_deb.sh" "${packages}/${deb}" "${OSTREL_USAGE_FILE}")
  set_tests_properties(deb.lintian deb.install PROPERTIES
    FIXTURES_REQUIRED package SKIP_RETURN_CODE 77 ENVIRONMENT "OSTREL_EMULATOR=${emulator}")
endif()
