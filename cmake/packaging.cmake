# Installs the tool, and packs it: a ZIP to drop beside a batch file and an MSI for
# managed Windows machines, a TGZ for any Linux, a .deb for Debian and Ubuntu and an
# RPM. The packages are the same bytes from the same source on any machine, and each
# package folder lists them in SHA256SUMS.
include(GNUInstallDirs)
set(OSTREL_PYTHON /usr/bin/python3 CACHE FILEPATH "Python for the packaging and test scripts; on Windows builds the tests need pefile")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(OSTREL_WINGET_ID "Ostrel.Ostrel" CACHE STRING "winget's identifier of the package")
  set(OSTREL_DOWNLOAD_URL "${OSTREL_URL}releases/${PROJECT_VERSION}" CACHE STRING
    "The folder where the release is published, which the manifests name")
  set(OSTREL_UPGRADE_CODE "05D0A742-1CB7-4964-9EBB-E4AD2093D79E" CACHE STRING
    "The MSI's UpgradeCode: one for the product, which every version keeps")
  set(CPACK_OSTREL_UPGRADE_CODE "${OSTREL_UPGRADE_CODE}")
  set(CPACK_OSTREL_ICON "${PROJECT_SOURCE_DIR}/resources/ostrel.ico")
  set(CPACK_OSTREL_WINGET_ID "${OSTREL_WINGET_ID}")
  set(CPACK_OSTREL_DOWNLOAD_URL "${OSTREL_DOWNLOAD_URL}")
  set(CPACK_OSTREL_PRODUCT "${OSTREL_PRODUCT}")
  set(CPACK_OSTREL_URL "${OSTREL_URL}")
  install(TARGETS ostrel RUNTIME DESTINATION . COMPONENT Runtime)
  install(FILES README.md LICENSE DESTINATION . COMPONENT Docs)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  install(TARGETS ostrel RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Runtime)
  install(FILES doc/ostrel.1 DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT Docs)
  install(FILES README.md LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT Docs)
  # The .deb and the RPM take the man page gzipped.
  add_custom_command(OUTPUT ostrel.1.gz
    COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/doc/ostrel.1" > ostrel.1.gz
    DEPENDS doc/ostrel.1
    COMMENT "Compressing the man page")
  add_custom_target(man_page ALL DEPENDS ostrel.1.gz)
  set(CPACK_PACKAGE_DESCRIPTION "Ostrel answers a script whether a Windows drive letter is in use, with a
one-line verdict and an exit status. Under WSL it reads the drives that the
mount table shows, and never opens or reads a drive, so it cannot hang on a
dead network share.")
  include(cmake/debian.cmake)
  include(cmake/rpm.cmake)
  set(CPACK_GENERATOR TGZ DEB RPM)
  set(CPACK_SYSTEM_NAME "Linux-${CMAKE_SYSTEM_PROCESSOR}")
endif()

# The maker's texts reach cpack as they are, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_VENDOR "${OSTREL_COMPANY}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# CPack's module leaves CPACK_PACKAGE_FILE_NAME set to the source package's name.
set(OSTREL_PACKAGE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
set(CPACK_PACKAGE_FILE_NAME "${OSTREL_PACKAGE_NAME}")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/packaging/cpack_generator.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/stamp_files.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/finish_package.cmake")
# CPack packs in the build tree's cpack folder; its packages folder gets only what a
# release publishes: the packages, the manifests and SHA256SUMS.
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/cpack")
set(CPACK_OSTREL_RELEASE_DIR "${PROJECT_BINARY_DIR}/packages")
set(CPACK_OSTREL_SOURCE_DATE_EPOCH "${OSTREL_SOURCE_DATE_EPOCH}")
set(CPACK_OSTREL_BINARY_DIR "${PROJECT_BINARY_DIR}")
set(CPACK_OSTREL_PYTHON "${OSTREL_PYTHON}")
include(CPack)
