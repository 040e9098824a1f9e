# The manifests that install the release: Scoop's, which names the ZIP, and winget's,
# which names the ZIP and the MSI; written by manifests.py beside them, in a step of its
# own, write.cmake, once the MSI is signed.
set(OSTREL_WINGET_ID "Ostrel.Ostrel" CACHE STRING "winget's identifier of the package")
set(OSTREL_DOWNLOAD_URL "" CACHE STRING
  "The folder where the release is published, which the manifests name; by default where make-release puts it")
set(CPACK_OSTREL_WINDOWS_ARCHITECTURE "${OSTREL_WINDOWS_ARCHITECTURE}")
set(CPACK_OSTREL_WINGET_ID "${OSTREL_WINGET_ID}")
# make-release publishes a version's first package release in releases/VERSION, and each
# later one beside it in releases/VERSION-RELEASE.
set(CPACK_OSTREL_DOWNLOAD_URL "${OSTREL_DOWNLOAD_URL}")
if(CPACK_OSTREL_DOWNLOAD_URL STREQUAL "")
  set(CPACK_OSTREL_DOWNLOAD_URL "${OSTREL_URL}releases/${PROJECT_VERSION}")
  if(NOT OSTREL_PACKAGE_RELEASE EQUAL 1)
    string(APPEND CPACK_OSTREL_DOWNLOAD_URL "-${OSTREL_PACKAGE_RELEASE}")
  endif()
endif()
set(CPACK_OSTREL_PRODUCT "${OSTREL_PRODUCT}")
set(CPACK_OSTREL_URL "${OSTREL_URL}")
# They name the MSI as signed.
ostrel_release_package(msi msi)
ostrel_release_file(manifests ostrel.json KIND scoop AFTER "${msi}")
foreach(manifest IN ITEMS "" .installer .locale.en-US)
  ostrel_release_file(manifests "winget/${OSTREL_WINGET_ID}${manifest}.yaml" KIND winget AFTER "${msi}")
endforeach()
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/write.cmake")
