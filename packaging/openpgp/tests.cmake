# Signing as the package step signs, with throwaway keys made now in each form that a
# packager holds one: sign.sh's signatures verify, are dated as they must be and are the
# same bytes when made again, and the package step signs with each form and publishes
# nothing when the key cannot sign. When the build signs, the packages folder's
# signatures verify against the public part of its key alone.
set(openpgp_checks "${PROJECT_SOURCE_DIR}/test/openpgp")
# What is signed: a copy of the package that the platform names (OSTREL_OPENPGP_SAMPLE).
package_file(openpgp_sample ${OSTREL_OPENPGP_SAMPLE})
add_test(NAME openpgp.sign COMMAND bash "${openpgp_checks}/check_sign.sh" "${packages}/${openpgp_sample}")
set_tests_properties(openpgp.sign PROPERTIES FIXTURES_REQUIRED package)
# Which of a key's subkeys signs, and which may not.
add_test(NAME openpgp.choice COMMAND bash "${openpgp_checks}/check_choice.sh")
add_test(NAME openpgp.package COMMAND bash "${openpgp_checks}/check_package.sh" "${PROJECT_BINARY_DIR}/CPackConfig.cmake"
  "${PROJECT_SOURCE_DIR}" "${CMAKE_GENERATOR}" "${CMAKE_TOOLCHAIN_FILE}")
# It packs five times and configures four, which takes a minute on two cores.
set_tests_properties(openpgp.package PROPERTIES TIMEOUT 900)

if(OSTREL_OPENPGP_KEY)
  add_test(NAME openpgp.public_key COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/openpgp/sign.sh" public
    "${OSTREL_OPENPGP_KEY}" "${OSTREL_OPENPGP_PASSWORD_FILE}" "${openpgp_public_key}")
  add_test(NAME openpgp.verify COMMAND bash "${openpgp_checks}/verify_release.sh" "${packages}" "${openpgp_public_key}")
  set_tests_properties(openpgp.public_key PROPERTIES FIXTURES_SETUP openpgp_public_key)
  set_tests_properties(openpgp.verify PROPERTIES FIXTURES_REQUIRED "package;openpgp_public_key")
endif()
