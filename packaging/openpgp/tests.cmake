# Signing as the package step signs, with throwaway keys: the signatures verify, are
# dated SOURCE_DATE_EPOCH and are the same bytes when made again. When the build signs,
# the packages folder's signatures verify against the public part of its key alone.
set(openpgp_checks "${PROJECT_SOURCE_DIR}/test/openpgp")
# What is signed: a copy of the package that the platform names (OSTREL_OPENPGP_SAMPLE).
package_file(openpgp_sample ${OSTREL_OPENPGP_SAMPLE})
add_test(NAME openpgp.sign COMMAND bash "${openpgp_checks}/check_sign.sh" "${packages}/${openpgp_sample}")
set_tests_properties(openpgp.sign PROPERTIES FIXTURES_REQUIRED package)

if(OSTREL_OPENPGP_KEY)
  list(APPEND published_files SHA256SUMS.asc)
  add_test(NAME openpgp.public_key COMMAND bash "${openpgp_checks}/public_key.sh" "${OSTREL_OPENPGP_KEY}"
    "${openpgp_public_key}")
  add_test(NAME openpgp.verify COMMAND bash "${openpgp_checks}/verify_release.sh" "${packages}" "${openpgp_public_key}")
  set_tests_properties(openpgp.public_key PROPERTIES FIXTURES_SETUP openpgp_public_key)
  set_tests_properties(openpgp.verify PROPERTIES FIXTURES_REQUIRED "package;openpgp_public_key")
endif()
