# Run by cpack after the MSI is made and signed: the manifests, with their hashes.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
set(release "${CPACK_OSTREL_RELEASE_DIR}")
execute_process(COMMAND "${CPACK_OSTREL_PYTHON}" -B "${CMAKE_CURRENT_LIST_DIR}/manifests.py"
  "${release}/${CPACK_PACKAGE_FILE_NAME}.zip" "${release}/${CPACK_PACKAGE_FILE_NAME}.msi" "${release}"
  "${CPACK_PACKAGE_VERSION}" "${CPACK_OSTREL_DOWNLOAD_URL}" "${CPACK_OSTREL_WINGET_ID}" "${CPACK_PACKAGE_VENDOR}"
  "${CPACK_OSTREL_PRODUCT}" "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" "${CPACK_OSTREL_URL}"
  COMMAND_ERROR_IS_FATAL ANY)
