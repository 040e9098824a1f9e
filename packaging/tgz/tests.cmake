# The TGZ holds the program and its documents under one folder.
package_contents(tgz
  "${OSTREL_PACKAGE_NAME}/bin/ostrel=$<TARGET_FILE:ostrel>"
  "${OSTREL_PACKAGE_NAME}/share/man/man1/ostrel.1=${PROJECT_SOURCE_DIR}/doc/ostrel.1"
  "${OSTREL_PACKAGE_NAME}/share/doc/Ostrel/README.md=${PROJECT_SOURCE_DIR}/README.md"
  "${OSTREL_PACKAGE_NAME}/share/doc/Ostrel/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")
# The README's lines install it under /usr/local, and remove it.
package_file(tgz tgz)
add_test(NAME tgz.install COMMAND bash "${package_checks}/install_tgz.sh" "${packages}/${tgz}" "${OSTREL_USAGE_FILE}")
set_tests_properties(tgz.install PROPERTIES FIXTURES_REQUIRED package ENVIRONMENT "OSTREL_EMULATOR=${emulator}")
