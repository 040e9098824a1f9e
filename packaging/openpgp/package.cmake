# OpenPGP signatures, when a packager gives a key, of the files that the release table
# has it sign: the RPMs signed by rpmsign, a detached signature beside each file that
# asks for one (the Arch package's .sig, which pacman reads), and SHA256SUMS.asc, an
# armoured one of SHA256SUMS, once the sums are written; all in the generator's own
# folder, before any of it is published. sign.sh makes them all, dated no earlier than
# SOURCE_DATE_EPOCH, so that a release signed with the same key is the same bytes.
# SHA256SUMS lists the detached signatures, as every other file but itself and its own.
#
# The key is a secret-key file or the fingerprint of a key in the packager's keyring,
# as makepkg and rpmsign take one; both settings are strings, as a path setting would
# turn a fingerprint into a path, and each reaches cpack as one string, never in a
# list, which would drop an empty element and split a path at a ';'.
set(OSTREL_OPENPGP_KEY "" CACHE STRING "The OpenPGP key that signs the packages and SHA256SUMS: a secret-key file, or the fingerprint (40 hex digits) of a key in the keyring of GNUPGHOME; unsigned without one")
set(OSTREL_OPENPGP_PASSWORD_FILE "" CACHE STRING "A file that holds the password of the OpenPGP key")
set(CPACK_OSTREL_OPENPGP_SIGN bash "${CMAKE_CURRENT_LIST_DIR}/sign.sh")
set(CPACK_OSTREL_OPENPGP_KEY "")
set(CPACK_OSTREL_OPENPGP_PASSWORD_FILE "")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/sign_packages.cmake")
list(APPEND OSTREL_AFTER_SUMS_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/sign_sums.cmake")
ostrel_release_signer(openpgp CPACK_OSTREL_OPENPGP_KEY)
if(OSTREL_OPENPGP_KEY STREQUAL "")
  return()
endif()

if(EXISTS "${OSTREL_OPENPGP_KEY}" AND NOT IS_DIRECTORY "${OSTREL_OPENPGP_KEY}")
  ostrel_file_setting(OSTREL_OPENPGP_KEY)
elseif(NOT OSTREL_OPENPGP_KEY MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "OSTREL_OPENPGP_KEY: no file ${OSTREL_OPENPGP_KEY}, nor a fingerprint (40 hex digits)")
else()
  string(LENGTH "${OSTREL_OPENPGP_KEY}" digits)
  if(NOT digits EQUAL 40)
    message(FATAL_ERROR "OSTREL_OPENPGP_KEY: a fingerprint has 40 hex digits, not ${digits}: ${OSTREL_OPENPGP_KEY}")
  endif()
endif()
if(NOT OSTREL_OPENPGP_PASSWORD_FILE STREQUAL "")
  ostrel_file_setting(OSTREL_OPENPGP_PASSWORD_FILE "OSTREL_OPENPGP_PASSWORD_FILE: no file ${OSTREL_OPENPGP_PASSWORD_FILE}")
endif()
find_program(OSTREL_GPG gpg REQUIRED DOC "gpg, which makes the OpenPGP signatures")
set(CPACK_OSTREL_OPENPGP_KEY "${OSTREL_OPENPGP_KEY}")
set(CPACK_OSTREL_OPENPGP_PASSWORD_FILE "${OSTREL_OPENPGP_PASSWORD_FILE}")
