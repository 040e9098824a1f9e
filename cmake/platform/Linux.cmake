# Linux, x86-64 and arm64: the drives are the Windows drives in the mount table, as WSL
# resolves them. The program installs in GNU's folders with its man page, and ships as
# the TGZ, the .deb, the RPM and the Arch package; its tests are test/linux.cmake's and
# the replays of the fuzz targets' saved inputs.

# The backend reads the mount table whole and hands its text to the reader, which makes
# no system call of its own.
add_library(ostrel_mount_table STATIC source/mount_table/mountinfo.cpp source/mount_table/windows_paths.cpp
  source/mount_table/wsl_rules.cpp source/mount_table/mount_table.cpp)
target_link_libraries(ostrel_mount_table PUBLIC ostrel_headers)
add_library(ostrel_backend STATIC source/backends/linux.cpp)
target_link_libraries(ostrel_backend PUBLIC ostrel_headers PRIVATE ostrel_mount_table)

install(TARGETS ostrel RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Runtime)
install(FILES doc/ostrel.1 DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT Docs)
install(FILES README.md LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT Docs)

# The .deb, the RPM and the Arch package take the man page gzipped, and the description.
add_custom_command(OUTPUT ostrel.1.gz
  COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/doc/ostrel.1" > ostrel.1.gz
  DEPENDS doc/ostrel.1
  COMMENT "Compressing the man page")
add_custom_target(man_page ALL DEPENDS ostrel.1.gz)
set(CPACK_PACKAGE_DESCRIPTION "Ostrel answers a script whether a Windows drive letter is in use, with a
one-line verdict and an exit status. Under WSL it reads the drives that the
mount table shows, and never opens or reads a drive, so it cannot hang on a
dead network share.")
set(CPACK_SYSTEM_NAME "Linux-${CMAKE_SYSTEM_PROCESSOR}")
set(OSTREL_PACKAGE_FORMATS tgz deb rpm arch openpgp sbom)

set(OSTREL_PLATFORM_TESTS linux.cmake)
# The fuzz targets check the mount-table reader.
set(OSTREL_PLATFORM_REPLAYS ON)
# A copy of the RPM, which rpmsign signs too.
set(OSTREL_OPENPGP_SAMPLE rpm)
