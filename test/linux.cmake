option(OSTREL_UNIT_TESTS "Build the GoogleTest unit tests, which link against the host's C++ library" ON)
option(OSTREL_RELEASE_TESTS "Test the binary and the packages as they ship: ELF hardening, lintian, rpmlint, installing" OFF)

if(OSTREL_UNIT_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(unit_tests unit/command_test.cpp unit/mount_table_test.cpp)
  target_link_libraries(unit_tests PRIVATE ostrel_command ostrel_mount_table GTest::gtest_main)
  target_compile_definitions(unit_tests PRIVATE FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    USAGE_FILE="${OSTREL_USAGE_FILE}")
  gtest_discover_tests(unit_tests)
endif()

# A cross-built program runs through its emulator, which the tests exec in its place.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
foreach(script IN ITEMS usage drives no_proc no_memory bad_input mount_names)
  add_test(NAME cli.${script}
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/cli/${script}.sh" $<TARGET_FILE:ostrel> "${OSTREL_USAGE_FILE}")
  set_tests_properties(cli.${script} PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "OSTREL_EMULATOR=${emulator}")
endforeach()

set(tgz "${OSTREL_PACKAGE_NAME}.tar.gz")
set(deb "${CPACK_DEBIAN_PACKAGE_NAME}_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb")
set(rpm "${CPACK_RPM_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}.${CPACK_RPM_PACKAGE_ARCHITECTURE}.rpm")
set(package_names "${tgz}" "${deb}" "${rpm}")
set(package_files_${tgz}
  "${OSTREL_PACKAGE_NAME}/bin/ostrel=$<TARGET_FILE:ostrel>"
  "${OSTREL_PACKAGE_NAME}/share/man/man1/ostrel.1=${PROJECT_SOURCE_DIR}/doc/ostrel.1"
  "${OSTREL_PACKAGE_NAME}/share/doc/Ostrel/README.md=${PROJECT_SOURCE_DIR}/README.md"
  "${OSTREL_PACKAGE_NAME}/share/doc/Ostrel/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")
set(package_files_${deb}
  "usr/bin/ostrel=$<TARGET_FILE:ostrel>"
  "usr/share/man/man1/ostrel.1.gz=${PROJECT_BINARY_DIR}/ostrel.1.gz"
  "usr/share/doc/ostrel/copyright=${PROJECT_SOURCE_DIR}/packaging/debian/copyright"
  "usr/share/doc/ostrel/changelog.gz=${PROJECT_BINARY_DIR}/changelog.gz"
  "usr/share/lintian/overrides/ostrel=${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides")
set(package_files_${rpm}
  "usr/bin/ostrel=$<TARGET_FILE:ostrel>"
  "usr/share/man/man1/ostrel.1.gz=${PROJECT_BINARY_DIR}/ostrel.1.gz"
  "usr/share/doc/ostrel/README.md=${PROJECT_SOURCE_DIR}/README.md"
  "usr/share/licenses/ostrel/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")

add_test(NAME rpm.fields COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/package/rpm_fields.sh" "${packages}/${rpm}"
  "${OSTREL_COMPANY}" "${OSTREL_EMAIL}" "${OSTREL_URL}" "${PROJECT_DESCRIPTION}")
set_tests_properties(rpm.fields PROPERTIES FIXTURES_REQUIRED package)

if(OSTREL_RELEASE_TESTS)
  add_test(NAME elf.check COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/elf/check_elf.sh" $<TARGET_FILE:ostrel>
    "${CMAKE_SYSTEM_PROCESSOR}" "${PROJECT_BINARY_DIR}/compile_commands.json")
  add_test(NAME deb.lintian COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/package/lintian.sh" "${packages}/${deb}")
  add_test(NAME deb.install COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/package/install_deb.sh" "${packages}/${deb}"
    "${OSTREL_USAGE_FILE}")
  add_test(NAME rpm.lint COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/package/rpmlint.sh" "${packages}/${rpm}"
    "${PROJECT_SOURCE_DIR}/packaging/rpm/rpmlint.toml" "${PROJECT_SOURCE_DIR}/packaging/rpm/rpmlintrc")
  add_test(NAME rpm.install COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/package/install_rpm.sh" "${packages}/${rpm}"
    "${OSTREL_USAGE_FILE}")
  set_tests_properties(deb.lintian deb.install rpm.lint rpm.install PROPERTIES
    FIXTURES_REQUIRED package SKIP_RETURN_CODE 77 ENVIRONMENT "OSTREL_EMULATOR=${emulator}")
endif()
