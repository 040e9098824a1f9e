# OpenPGP signatures, when a packager gives a secret key: the RPMs signed in place by
# rpmsign, a detached signature beside each package that a step hands over
# (CPACK_OSTREL_OPENPGP_DETACHED: the Arch package's .sig, which pacman reads), and
# SHA256SUMS.asc, an armoured one of SHA256SUMS, once the sums are written. sign.sh makes
# them all, dated SOURCE_DATE_EPOCH, so that a release signed with the same key is the
# same bytes. The signatures are not in SHA256SUMS: each is checked by its key.
set(OSTREL_OPENPGP_KEY "" CACHE FILEPATH "OpenPGP secret key that signs the packages and SHA256SUMS; unsigned without one")
set(OSTREL_OPENPGP_PASSWORD_FILE "" CACHE FILEPATH "A file that holds the password of a protected OpenPGP key")
if(NOT OSTREL_OPENPGP_KEY)
  return()
endif()
foreach(file IN ITEMS OSTREL_OPENPGP_KEY OSTREL_OPENPGP_PASSWORD_FILE)
  if(${file} AND NOT EXISTS "${${file}}")
    message(FATAL_ERROR "${file}: no file ${${file}}")
  endif()
endforeach()
find_program(OSTREL_GPG gpg REQUIRED DOC "gpg, which makes the OpenPGP signatures")
set(CPACK_OSTREL_OPENPGP_SIGN bash "${CMAKE_CURRENT_LIST_DIR}/sign.sh")
set(CPACK_OSTREL_OPENPGP_KEY "${OSTREL_OPENPGP_KEY}" "${OSTREL_OPENPGP_PASSWORD_FILE}" "${OSTREL_SOURCE_DATE_EPOCH}")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/sign_packages.cmake")
list(APPEND OSTREL_AFTER_SUMS_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/sign_sums.cmake")
