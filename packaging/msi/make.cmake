# Run by cpack after the ZIP is published: beside it, the MSI of the same program, which
# is published too and handed to signing (CPACK_OSTREL_TO_SIGN).
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
set(CPACK_OSTREL_MSI "${CPACK_OSTREL_RELEASE_DIR}/${CPACK_OSTREL_PACKAGE_FILE_msi}")
# msi.py reads packages with the module beside the release steps.
execute_process(COMMAND ${CPACK_OSTREL_PACKAGE_PYTHON} "${CMAKE_CURRENT_LIST_DIR}/msi.py" "--out=${CPACK_OSTREL_MSI}"
  "--zip=${CPACK_OSTREL_RELEASE_DIR}/${CPACK_OSTREL_PACKAGE_FILE_zip}" "--platform=${CPACK_OSTREL_MSI_PLATFORM}"
  "--icon=${CPACK_OSTREL_ICON}" "--version=${CPACK_PACKAGE_VERSION}" "--release=${CPACK_OSTREL_PACKAGE_RELEASE}"
  "--upgrade-code=${CPACK_OSTREL_UPGRADE_CODE}" "--epoch=$ENV{SOURCE_DATE_EPOCH}"
  "--manufacturer=${CPACK_PACKAGE_VENDOR}" "--name=${CPACK_OSTREL_PRODUCT}"
  "--description=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" "--url=${CPACK_OSTREL_URL}"
  COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CPACK_OSTREL_PUBLISHED "${CPACK_OSTREL_PACKAGE_FILE_msi}")
list(APPEND CPACK_OSTREL_TO_SIGN "${CPACK_OSTREL_MSI}")
