# Run by cpack after the TGZ is published: beside it, the Arch package of the same
# program, which is published too and handed to OpenPGP signing for a detached signature
# (CPACK_OSTREL_OPENPGP_DETACHED).
if(NOT CPACK_GENERATOR STREQUAL "TGZ")
  return()
endif()
execute_process(COMMAND bash "${CPACK_OSTREL_ARCH_SCRIPT}" "${CPACK_OSTREL_RELEASE_DIR}" "${CPACK_OSTREL_ARCH_PROCESSOR}"
  "${CPACK_OSTREL_ARCH_PACKAGER}" "$ENV{SOURCE_DATE_EPOCH}" ${CPACK_OSTREL_ARCH_FILES}
  RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  # cpack goes on to name the next generator, which it can no longer start: this says
  # which step failed, and why.
  message(FATAL_ERROR "The Arch package step, for ${CPACK_OSTREL_PACKAGE_FILE_arch}, failed:\n${said}")
endif()
list(APPEND CPACK_OSTREL_PUBLISHED "${CPACK_OSTREL_PACKAGE_FILE_arch}")
list(APPEND CPACK_OSTREL_OPENPGP_DETACHED "${CPACK_OSTREL_RELEASE_DIR}/${CPACK_OSTREL_PACKAGE_FILE_arch}")
