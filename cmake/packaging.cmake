# Packs the tool in the formats that the platform's file lists (OSTREL_PACKAGE_FORMATS):
# one folder for each format under packaging/, whose package.cmake sets the format up
# and declares each file it publishes with ostrel_release_file() (release_table.cmake),
# and whose tests.cmake declares its tests (test/package/formats.cmake);
# packaging/release/ holds the steps that every package goes through, each reading the
# release table. The packages are the same bytes from the same source on any machine,
# and the packages folder lists them in SHA256SUMS.
set(OSTREL_PYTHON /usr/bin/python3 CACHE FILEPATH "Python for the packaging and test scripts; on Windows builds the tests need pefile")
# The musl presets' program needs no library, so its packages require nothing.
option(OSTREL_STATIC_PROGRAM "The program is linked statically: its packages require no other package" OFF)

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
# CPack packs in the build tree's cpack folder; its packages folder
# (CPACK_OSTREL_PACKAGES_DIR) gets only what the release table lists.
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/cpack")
set(CPACK_OSTREL_PACKAGES_DIR "${PROJECT_BINARY_DIR}/packages")
set(CPACK_OSTREL_SOURCE_DATE_EPOCH "${OSTREL_SOURCE_DATE_EPOCH}")
set(CPACK_OSTREL_BINARY_DIR "${PROJECT_BINARY_DIR}")
set(CPACK_OSTREL_PYTHON "${OSTREL_PYTHON}")

include("${CMAKE_CURRENT_LIST_DIR}/release_table.cmake")

# Each format adds its cpack generator and its steps after the packages are collected in
# the generator's own folder, in the order of the list; the sums come next, then the
# steps that a format runs on them (OSTREL_AFTER_SUMS_SCRIPTS), and last publish.cmake
# copies what the table lists to the packages folder.
set(release_steps "${PROJECT_SOURCE_DIR}/packaging/release")
# Runs a Python script with the module that the packaging scripts share, beside the
# release steps, on its path: for the steps that cpack runs, as a list, which
# CPACK_VERBATIM_VARIABLES carries as it is, and for the tests (package_python).
set(CPACK_OSTREL_PACKAGE_PYTHON "${CMAKE_COMMAND}" -E env "PYTHONPATH=${release_steps}" "${OSTREL_PYTHON}" -B)
set(CPACK_PROJECT_CONFIG_FILE "${release_steps}/generator.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${release_steps}/stamp.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${release_steps}/normalize.cmake" "${release_steps}/collect.cmake")
set(CPACK_GENERATOR "")
include("${CMAKE_CURRENT_LIST_DIR}/file_setting.cmake")
foreach(format IN LISTS OSTREL_PACKAGE_FORMATS)
  include("${PROJECT_SOURCE_DIR}/packaging/${format}/package.cmake")
endforeach()
list(APPEND CPACK_POST_BUILD_SCRIPTS "${release_steps}/sums.cmake" ${OSTREL_AFTER_SUMS_SCRIPTS}
  "${release_steps}/publish.cmake")
ostrel_write_release_table("${PROJECT_BINARY_DIR}/${OSTREL_RELEASE_TABLE}")
set(OSTREL_RELEASE_TABLE_FILE "${PROJECT_BINARY_DIR}/${OSTREL_RELEASE_TABLE}")
include(CPack)
