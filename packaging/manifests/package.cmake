# The manifests that install the release: Scoop's, which names the ZIP, and winget's,
# which names the ZIP and the MSI; written by manifests.py beside them, in a step of its
# own, write.cmake, once the MSI is signed.
set(OSTREL_WINGET_ID "Ostrel.Ostrel" CACHE STRING "winget's identifier of the package")
set(OSTREL_DOWNLOAD_URL "${OSTREL_URL}releases/${PROJECT_VERSION}" CACHE STRING
  "The folder where the release is published, which the manifests name")
set(CPACK_OSTREL_WINDOWS_ARCHITECTURE "${OSTREL_WINDOWS_ARCHITECTURE}")
set(CPACK_OSTREL_WINGET_ID "${OSTREL_WINGET_ID}")
set(CPACK_OSTREL_DOWNLOAD_URL "${OSTREL_DOWNLOAD_URL}")
set(CPACK_OSTREL_PRODUCT "${OSTREL_PRODUCT}")
set(CPACK_OSTREL_URL "${OSTREL_URL}")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/write.cmake")
