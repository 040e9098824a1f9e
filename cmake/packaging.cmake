# Installs the tool, and packs it in the formats of the system it is built for: one
# folder for each format under packaging/, whose package.cmake sets the format up and
# whose tests.cmake declares its tests; packaging/release/ holds the steps that every
# package goes through. The packages are the same bytes from the same source on any
# machine, and the packages folder lists them in SHA256SUMS.
include(GNUInstallDirs)
set(OSTREL_PYTHON /usr/bin/python3 CACHE FILEPATH "Python for the packaging and test scripts; on Windows builds the tests need pefile")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  install(TARGETS ostrel RUNTIME DESTINATION . COMPONENT Runtime)
  install(FILES README.md LICENSE DESTINATION . COMPONENT Docs)
  set(CPACK_SYSTEM_NAME win32)
  # In this order: the MSI is made from the ZIP and signed, and the manifests name both.
  set(OSTREL_PACKAGE_FORMATS zip msi authenticode manifests openpgp)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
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
  set(CPACK_SYSTEM_NAME "Linux-${CMAKE_SYSTEM_PROCESSOR}")
  set(OSTREL_PACKAGE_FORMATS tgz deb rpm arch openpgp)
else()
  message(FATAL_ERROR "Ostrel is packaged for Windows and Linux, not for ${CMAKE_SYSTEM_NAME}")
endif()

set(OSTREL_PACKAGE_RELEASE 1 CACHE STRING
  "The packages' release of this version: the RPM's and the Arch package's release, and the .deb's revision")
if(NOT OSTREL_PACKAGE_RELEASE MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "OSTREL_PACKAGE_RELEASE is a number from 1, not ${OSTREL_PACKAGE_RELEASE}")
endif()

# The maker's texts reach cpack as they are, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_VENDOR "${OSTREL_COMPANY}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# CPack's module leaves CPACK_PACKAGE_FILE_NAME set to the source package's name.
set(OSTREL_PACKAGE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
set(CPACK_PACKAGE_FILE_NAME "${OSTREL_PACKAGE_NAME}")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# CPack packs in the build tree's cpack folder; its packages folder gets only what a
# release publishes: the packages, the manifests and SHA256SUMS.
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/cpack")
set(CPACK_OSTREL_RELEASE_DIR "${PROJECT_BINARY_DIR}/packages")
set(CPACK_OSTREL_SOURCE_DATE_EPOCH "${OSTREL_SOURCE_DATE_EPOCH}")
set(CPACK_OSTREL_BINARY_DIR "${PROJECT_BINARY_DIR}")
set(CPACK_OSTREL_PYTHON "${OSTREL_PYTHON}")

# Each format adds its cpack generator and its steps after the packages are collected in
# the generator's own folder, in the order of the list; the sums come next, then the
# steps that a format runs on them (OSTREL_AFTER_SUMS_SCRIPTS), and last publish.cmake
# copies it all to the packages folder.
set(release_steps "${PROJECT_SOURCE_DIR}/packaging/release")
set(CPACK_PROJECT_CONFIG_FILE "${release_steps}/generator.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${release_steps}/stamp.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${release_steps}/normalize.cmake" "${release_steps}/collect.cmake")
set(CPACK_GENERATOR "")
foreach(format IN LISTS OSTREL_PACKAGE_FORMATS)
  include("${PROJECT_SOURCE_DIR}/packaging/${format}/package.cmake")
endforeach()
list(APPEND CPACK_POST_BUILD_SCRIPTS "${release_steps}/sums.cmake" ${OSTREL_AFTER_SUMS_SCRIPTS}
  "${release_steps}/publish.cmake")
include(CPack)
