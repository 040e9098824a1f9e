# The ZIP holds the program and its documents under one folder.
set(zip "${OSTREL_PACKAGE_NAME}.zip")
list(APPEND package_names "${zip}")
set(package_files_${zip}
  "${OSTREL_PACKAGE_NAME}/Ostrel.exe=$<TARGET_FILE:ostrel>"
  "${OSTREL_PACKAGE_NAME}/README.md=${PROJECT_SOURCE_DIR}/README.md"
  "${OSTREL_PACKAGE_NAME}/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")
