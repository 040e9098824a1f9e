# The Arch package's files, the fields of its .PKGINFO and .BUILDINFO, and that it
# requires no other package when the program is static; as it ships, pacman installs
# it, as root or as an ordinary user, requiring its signature when the release is signed.
if(NOT OSTREL_MAKEPKG)
  add_test(NAME arch.package COMMAND bash -c "echo 'skipped: makepkg is not installed'; exit 77")
  set_tests_properties(arch.package PROPERTIES SKIP_RETURN_CODE 77)
  return()
endif()
package_file(arch arch)
package_contents(arch
  "usr/bin/ostrel=$<TARGET_FILE:ostrel>"
  "usr/share/man/man1/ostrel.1.gz=${PROJECT_BINARY_DIR}/ostrel.1.gz"
  "usr/share/licenses/ostrel/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")
set(arch_version "${PROJECT_VERSION}-${OSTREL_PACKAGE_RELEASE}")

add_test(NAME arch.fields COMMAND bash "${package_checks}/arch_fields.sh" "${packages}/${arch}"
  "${CPACK_OSTREL_ARCH_PACKAGER}" "${OSTREL_URL}" "${PROJECT_DESCRIPTION}" "${arch_version}" "${CMAKE_SYSTEM_PROCESSOR}"
  "${OSTREL_SOURCE_DATE_EPOCH}")
set_tests_properties(arch.fields PROPERTIES FIXTURES_REQUIRED package)
requires_nothing_test(arch)
set(missing "${CMAKE_CURRENT_BINARY_DIR}/missing/make_package.sh")
failed_step_test(arch.failed_step TGZ
  "arch: the makepkg step, for ${arch}, failed: bash: ${missing}: No such file or directory"
  "CPACK_OSTREL_ARCH_SCRIPT=${missing}")

if(OSTREL_RELEASE_TESTS)
  add_test(NAME arch.install COMMAND bash "${package_checks}/install_arch.sh" "${packages}/${arch}" "${OSTREL_USAGE_FILE}"
    "${arch_version}" ${openpgp_public_key})
  set_tests_properties(arch.install PROPERTIES
    FIXTURES_REQUIRED "package;openpgp_public_key" SKIP_RETURN_CODE 77 ENVIRONMENT "OSTREL_EMULATOR=${emulator}")
endif()
