# The RPM's files and fields, and that it requires nothing but rpm's own features when
# the program is static; as it ships, rpmlint finds nothing in it and rpm installs it.
package_file(rpm rpm)
package_contents(rpm
  "usr/bin/ostrel=$<TARGET_FILE:ostrel>"
  "usr/share/man/man1/ostrel.1.gz=${PROJECT_BINARY_DIR}/ostrel.1.gz"
  "usr/share/doc/ostrel/README.md=${PROJECT_SOURCE_DIR}/README.md"
  "usr/share/licenses/ostrel/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")

add_test(NAME rpm.fields COMMAND bash "${package_checks}/rpm_fields.sh" "${packages}/${rpm}"
  "${OSTREL_COMPANY}" "${OSTREL_EMAIL}" "${OSTREL_URL}" "${PROJECT_DESCRIPTION}")
set_tests_properties(rpm.fields PROPERTIES FIXTURES_REQUIRED package)
requires_nothing_test(rpm)
failed_step_test(rpm.undeclared RPM
  "RPM: the collect step, for other.rpm, failed: cpack's RPM made other.rpm, which no format declares in the release table (${rpm})"
  CPACK_RPM_FILE_NAME=other.rpm)

if(OSTREL_RELEASE_TESTS)
  add_test(NAME rpm.lint COMMAND bash "${package_checks}/rpmlint.sh" "${packages}/${rpm}"
    "${CMAKE_CURRENT_LIST_DIR}/rpmlint.toml" "${CMAKE_CURRENT_LIST_DIR}/rpmlintrc" ${openpgp_public_key})
  add_test(NAME rpm.install COMMAND bash "${package_checks}/install_rpm.sh" "${packages}/${rpm}" "${OSTREL_USAGE_FILE}"
    "${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}" ${openpgp_public_key})
  set_tests_properties(rpm.lint rpm.install PROPERTIES FIXTURES_REQUIRED "package;openpgp_public_key"
    SKIP_RETURN_CODE 77 ENVIRONMENT "OSTREL_EMULATOR=${emulator}")
endif()
