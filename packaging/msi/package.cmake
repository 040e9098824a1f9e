# The MSI, for managed Windows machines: the ZIP's program per machine and on the
# system PATH, made by msi.py from the published ZIP in a step of its own, make.cmake.
set(OSTREL_UPGRADE_CODE "05D0A742-1CB7-4964-9EBB-E4AD2093D79E" CACHE STRING
  "The MSI's UpgradeCode: one for the product, which every version keeps")
# Made from the ZIP, and signed in place when a packager gives a certificate
# (packaging/authenticode).
ostrel_release_package(zip zip)
ostrel_release_file(msi "${CPACK_PACKAGE_FILE_NAME}.msi" KIND msi AFTER "${zip}" SIGNATURE authenticode)
set(CPACK_OSTREL_UPGRADE_CODE "${OSTREL_UPGRADE_CODE}")
set(CPACK_OSTREL_MSI_PLATFORM "${OSTREL_WINDOWS_ARCHITECTURE}")
set(CPACK_OSTREL_PACKAGE_RELEASE "${OSTREL_PACKAGE_RELEASE}")
set(CPACK_OSTREL_ICON "${PROJECT_SOURCE_DIR}/resources/ostrel.ico")
set(CPACK_OSTREL_PRODUCT "${OSTREL_PRODUCT}")
set(CPACK_OSTREL_URL "${OSTREL_URL}")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/make.cmake")
