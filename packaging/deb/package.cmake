# The .deb: the program with the man page, copyright and changelog in the forms and
# places that Debian's policy asks for, and the package's control fields.
list(APPEND CPACK_GENERATOR DEB)
set(CPACK_OSTREL_COMPONENTS_DEB Runtime Debian)
# cpack writes the inner archives without the machine's owners and times already; the
# outer ar archive and the Installed-Size are normalize.py's.
set(CPACK_OSTREL_NORMALIZE_DEB ON)
set(debian "${CMAKE_CURRENT_LIST_DIR}")
add_custom_command(OUTPUT changelog.gz
  COMMAND gzip -9n -c "${debian}/changelog" > changelog.gz
  DEPENDS "${debian}/changelog"
  COMMENT "Compressing the changelog for the .deb")
add_custom_target(debian_changelog ALL DEPENDS changelog.gz)

# The first release of a version has no revision, as before there were others; a later
# one's revision makes the package a non-native one, whose changelog policy names
# changelog.Debian.gz.
set(CPACK_OSTREL_DEB_CHANGELOG changelog.gz)
if(NOT OSTREL_PACKAGE_RELEASE EQUAL 1)
  set(CPACK_DEBIAN_PACKAGE_RELEASE "${OSTREL_PACKAGE_RELEASE}")
  set(CPACK_OSTREL_DEB_CHANGELOG changelog.Debian.gz)
endif()

install(FILES "${PROJECT_BINARY_DIR}/ostrel.1.gz" DESTINATION share/man/man1 COMPONENT Debian EXCLUDE_FROM_ALL)
install(FILES "${debian}/copyright" DESTINATION share/doc/ostrel COMPONENT Debian EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_BINARY_DIR}/changelog.gz" DESTINATION share/doc/ostrel RENAME "${CPACK_OSTREL_DEB_CHANGELOG}"
  COMPONENT Debian EXCLUDE_FROM_ALL)
install(FILES "${debian}/lintian-overrides" DESTINATION share/lintian/overrides RENAME ostrel
  COMPONENT Debian EXCLUDE_FROM_ALL)

set(CPACK_DEBIAN_PACKAGE_NAME ostrel)
# Debian's names for the processors the program is built for; for others, dpkg's, as
# cpack would ask it.
set(debian_architecture_x86_64 amd64)
set(debian_architecture_aarch64 arm64)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${debian_architecture_${CMAKE_SYSTEM_PROCESSOR}}")
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# Named as Debian names a package's file: NAME_VERSION[-REVISION]_ARCHITECTURE.deb.
set(deb_version "${PROJECT_VERSION}")
if(CPACK_DEBIAN_PACKAGE_RELEASE)
  string(APPEND deb_version "-${CPACK_DEBIAN_PACKAGE_RELEASE}")
endif()
ostrel_release_file(deb "${CPACK_DEBIAN_PACKAGE_NAME}_${deb_version}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb"
  KIND deb GENERATOR DEB SETTING CPACK_DEBIAN_FILE_NAME)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OSTREL_COMPANY} <${OSTREL_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OSTREL_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
