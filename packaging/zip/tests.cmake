# The ZIP holds the program and its documents under one folder.
package_contents(zip
  "${OSTREL_PACKAGE_NAME}/Ostrel.exe=$<TARGET_FILE:ostrel>"
  "${OSTREL_PACKAGE_NAME}/README.md=${PROJECT_SOURCE_DIR}/README.md"
  "${OSTREL_PACKAGE_NAME}/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")
