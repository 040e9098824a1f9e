# The TGZ, for any Linux: the program, the man page, the README and LICENSE, installed
# under one folder of the package's name.
list(APPEND CPACK_GENERATOR TGZ)
# cpack names an archive for the folder it holds, the package's name.
ostrel_release_file(tgz "${CPACK_PACKAGE_FILE_NAME}.tar.gz" KIND tgz GENERATOR TGZ)
set(CPACK_OSTREL_COMPONENTS_TGZ Runtime Docs)
set(CPACK_OSTREL_NORMALIZE_TGZ ON)
