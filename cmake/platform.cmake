# Chooses the one file of cmake/platform/ that is named for the system built for
# (CMAKE_SYSTEM_NAME), and refuses any other system. Nothing else in the build asks
# which system it is; what differs between them is declared in that file:
#
#   ostrel_backend           the library of the drive query (source/drives.hpp), with
#                            any library of its own
#   the target ostrel        what the program carries beside the entry, and its name
#   install rules            the program and its documents, in the components Runtime
#                            and Docs that the formats pack
#   CPACK_SYSTEM_NAME        the system in the packages' names
#   OSTREL_PACKAGE_FORMATS   the folders of packaging/ that pack it, in the order their
#                            steps run (cmake/packaging.cmake), which the release
#                            table checks (cmake/release_table.cmake)
#   OSTREL_PLATFORM_TESTS    the file under test/ that declares its tests; empty when
#                            the build cannot run them, and OSTREL_PLATFORM_UNTESTED
#                            then says why
#   OSTREL_OPENPGP_SAMPLE    the format whose package the OpenPGP tests sign a copy of
#   OSTREL_PLATFORM_REPLAYS  ON where the fuzz targets check its code (its reader), so
#                            that its test builds replay their saved inputs (fuzz/)
#
# A new platform is one more file there, its backend under source/backends/ and its
# test file.
file(GLOB platforms RELATIVE "${CMAKE_CURRENT_LIST_DIR}/platform" "${CMAKE_CURRENT_LIST_DIR}/platform/*.cmake")
list(TRANSFORM platforms REPLACE "\\.cmake$" "")
if(NOT CMAKE_SYSTEM_NAME IN_LIST platforms)
  list(JOIN platforms " and " platforms)
  message(FATAL_ERROR "Ostrel builds for ${platforms} only, not for ${CMAKE_SYSTEM_NAME}.")
endif()

# The install rules of every platform: GNU's folder names, and folders that everyone
# may read.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# cmake --install writes the list of what it installed into the build tree last, and
# one run through sudo leaves it root's, which the tree's owner could not write again.
# Each run removes the last one's list first, as the owner of the tree may.
install(CODE "
  if(CMAKE_INSTALL_COMPONENT)
    file(REMOVE \"${PROJECT_BINARY_DIR}/install_manifest_\${CMAKE_INSTALL_COMPONENT}.txt\")
  else()
    file(REMOVE \"${PROJECT_BINARY_DIR}/install_manifest.txt\")
  endif()" ALL_COMPONENTS)
include("${CMAKE_CURRENT_LIST_DIR}/platform/${CMAKE_SYSTEM_NAME}.cmake")
