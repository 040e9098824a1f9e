# The Arch Linux package, for Arch's WSL distribution and other pacman systems: the
# program, the man page gzipped and the licence, which makepkg builds from PKGBUILD by
# make_package.sh in a step of its own, make.cmake, once the TGZ is published. The
# shipped program always has one; a development build only where makepkg is.
find_program(OSTREL_MAKEPKG makepkg DOC "makepkg, which builds the Arch package")
if(NOT OSTREL_MAKEPKG AND OSTREL_STATIC_PROGRAM)
  include("${PROJECT_SOURCE_DIR}/cmake/setup_check.cmake")
  ostrel_missing("${ostrel_setup}" "makepkg, which builds the Arch package,")
elseif(NOT OSTREL_MAKEPKG)
  message(STATUS "No makepkg: no Arch package, and its tests are skipped")
  return()
endif()
# The texts reach the PKGBUILD, which bash reads, in single quotes.
string(REPLACE "'" "'\\''" arch_url "${OSTREL_URL}")
string(REPLACE "'" "'\\''" arch_description "${PROJECT_DESCRIPTION}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/PKGBUILD.in" arch/PKGBUILD @ONLY)

set(CPACK_OSTREL_ARCH_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/make_package.sh")
set(CPACK_OSTREL_ARCH_PROCESSOR "${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_OSTREL_ARCH_PACKAGER "${OSTREL_COMPANY} <${OSTREL_EMAIL}>")
# Named as makepkg names it from the PKGBUILD; made once the TGZ is, with a detached
# signature, which pacman reads, when a packager gives an OpenPGP key.
ostrel_release_package(tgz tgz)
ostrel_release_file(arch "ostrel-${PROJECT_VERSION}-${OSTREL_PACKAGE_RELEASE}-${CMAKE_SYSTEM_PROCESSOR}.pkg.tar.zst"
  KIND arch AFTER "${tgz}" SIGNATURE detached)
set(CPACK_OSTREL_ARCH_FILES "${PROJECT_BINARY_DIR}/arch/PKGBUILD" "${PROJECT_BINARY_DIR}/ostrel"
  "${PROJECT_BINARY_DIR}/ostrel.1.gz" "${PROJECT_SOURCE_DIR}/LICENSE")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/make.cmake")
