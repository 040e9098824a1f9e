# The TGZ holds the program and its documents under one folder.
package_contents(tgz
  "${OSTREL_PACKAGE_NAME}/bin/ostrel=$<TARGET_FILE:ostrel>"
  "${OSTREL_PACKAGE_NAME}/share/man/man1/ostrel.1=${PROJECT_SOURCE_DIR}/doc/ostrel.1"
  "${OSTREL_PACKAGE_NAME}/share/doc/Ostrel/README.md=${PROJECT_SOURCE_DIR}/README.md"
  "${OSTREL_PACKAGE_NAME}/share/doc/Ostrel/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")
