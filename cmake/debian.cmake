# The .deb: the program with the man page, copyright and changelog in the forms and
# places that Debian's policy asks for, and the package's control fields.
set(debian "${PROJECT_SOURCE_DIR}/packaging/debian")
add_custom_command(OUTPUT ostrel.1.gz changelog.gz
  COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/doc/ostrel.1" > ostrel.1.gz
  COMMAND gzip -9n -c "${debian}/changelog" > changelog.gz
  DEPENDS doc/ostrel.1 "${debian}/changelog"
  COMMENT "Compressing the man page and changelog for the .deb")
add_custom_target(debian_documents ALL DEPENDS ostrel.1.gz changelog.gz)

install(FILES "${PROJECT_BINARY_DIR}/ostrel.1.gz" DESTINATION share/man/man1 COMPONENT Debian EXCLUDE_FROM_ALL)
install(FILES "${debian}/copyright" "${PROJECT_BINARY_DIR}/changelog.gz" DESTINATION share/doc/ostrel
  COMPONENT Debian EXCLUDE_FROM_ALL)
install(FILES "${debian}/lintian-overrides" DESTINATION share/lintian/overrides RENAME ostrel
  COMPONENT Debian EXCLUDE_FROM_ALL)

set(CPACK_DEBIAN_PACKAGE_NAME ostrel)
execute_process(COMMAND dpkg --print-architecture
  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OSTREL_COMPANY} <${OSTREL_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OSTREL_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION "Ostrel answers a script whether a Windows drive letter is in use, with a
one-line verdict and an exit status. Under WSL it reads the drives that the
mount table shows, and never opens or reads a drive, so it cannot hang on a
dead network share.")
