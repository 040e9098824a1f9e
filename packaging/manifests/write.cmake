# Run by cpack after the MSI is made and signed: the manifests, with their hashes.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
set(release "${CPACK_OSTREL_RELEASE_DIR}")
# manifests.py reads packages with the module beside the release steps.
execute_process(COMMAND ${CPACK_OSTREL_PACKAGE_PYTHON} "${CMAKE_CURRENT_LIST_DIR}/manifests.py" "--dir=${release}"
  "--architecture=${CPACK_OSTREL_WINDOWS_ARCHITECTURE}" "--zip=${release}/${CPACK_OSTREL_PACKAGE_FILE_zip}"
  "--msi=${release}/${CPACK_OSTREL_PACKAGE_FILE_msi}"
  "--version=${CPACK_PACKAGE_VERSION}" "--download-url=${CPACK_OSTREL_DOWNLOAD_URL}"
  "--winget-id=${CPACK_OSTREL_WINGET_ID}" "--publisher=${CPACK_PACKAGE_VENDOR}" "--name=${CPACK_OSTREL_PRODUCT}"
  "--description=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" "--homepage=${CPACK_OSTREL_URL}"
  COMMAND_ERROR_IS_FATAL ANY)
