# The ZIP, to drop beside a batch file: Ostrel.exe, the README and LICENSE, under one
# folder of the package's name.
list(APPEND CPACK_GENERATOR ZIP)
# cpack names an archive for the folder it holds, the package's name.
ostrel_release_file(zip "${CPACK_PACKAGE_FILE_NAME}.zip" KIND zip GENERATOR ZIP)
set(CPACK_OSTREL_COMPONENTS_ZIP Runtime Docs)
set(CPACK_OSTREL_NORMALIZE_ZIP ON)
