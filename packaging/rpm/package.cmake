# The RPM, for Fedora, AlmaLinux and openSUSE: the program, the man page gzipped, the
# README as its doc and LICENSE as its licence, owning none of the system's directories.
# rpmbuild's own steps after the install are off: the program is stripped already, and
# they would strip and add build-id links with the host's tools.
list(APPEND CPACK_GENERATOR RPM)
set(CPACK_OSTREL_COMPONENTS_RPM Runtime Rpm)
# rpmbuild makes the RPM reproducible itself, by the macros below, from files that
# packaging/release/stamp.cmake gives the one time.
set(CPACK_OSTREL_STAMP_RPM ON)
install(FILES "${PROJECT_BINARY_DIR}/ostrel.1.gz" DESTINATION share/man/man1 COMPONENT Rpm EXCLUDE_FROM_ALL)
install(FILES README.md DESTINATION share/doc/ostrel COMPONENT Rpm EXCLUDE_FROM_ALL)
install(FILES LICENSE DESTINATION share/licenses/ostrel COMPONENT Rpm EXCLUDE_FROM_ALL)

# The texts reach the file that rpmbuild builds from, where rpm would expand a '%', and
# a macro's body, where it would take a backslash for an escape.
foreach(name IN ITEMS COMPANY URL EMAIL)
  string(REPLACE "%" "%%" rpm_${name} "${OSTREL_${name}}")
endforeach()
string(REPLACE "%" "%%" rpm_description "${CPACK_PACKAGE_DESCRIPTION}")
string(REPLACE "\\" "\\\\" rpm_packager "${rpm_COMPANY} <${rpm_EMAIL}>")

set(CPACK_RPM_PACKAGE_NAME ostrel)
set(CPACK_RPM_PACKAGE_RELEASE "${OSTREL_PACKAGE_RELEASE}")
# A static program requires nothing, where rpmbuild would have it require the dynamic
# loader's hash feature, rtld(GNU_HASH), which an empty root's dnf and zypper find no
# package for.
if(OSTREL_STATIC_PROGRAM)
  set(CPACK_RPM_PACKAGE_AUTOREQ OFF)
endif()
set(CPACK_RPM_PACKAGE_ARCHITECTURE "${CMAKE_SYSTEM_PROCESSOR}")
# Named as rpmbuild names a package's file: NAME-VERSION-RELEASE.ARCHITECTURE.rpm; signed
# in place by rpmsign when a packager gives an OpenPGP key (packaging/openpgp).
ostrel_release_file(rpm
  "${CPACK_RPM_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}.${CPACK_RPM_PACKAGE_ARCHITECTURE}.rpm"
  KIND rpm GENERATOR RPM SIGNATURE rpm SETTING CPACK_RPM_FILE_NAME)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_VENDOR "${rpm_COMPANY}")
set(CPACK_RPM_PACKAGE_URL "${rpm_URL}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${rpm_description}")
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_CHANGELOG_FILE "${CMAKE_CURRENT_LIST_DIR}/changelog")
set(CPACK_RPM_USER_FILELIST "%doc /usr/share/doc/ostrel/README.md" "%license /usr/share/licenses/ostrel/LICENSE")
list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/licenses /usr/share/man /usr/share/man/man1)
set(CPACK_RPM_DEFAULT_DIR_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# rpm 4.18 takes its build time from SOURCE_DATE_EPOCH with these, and the files' times
# too; the payload is gzip, as zstd's
# threads vary with the machine.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${rpm_packager}
%define __os_install_post %{nil}
%define debug_package %{nil}
%define _build_id_links none
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _binary_payload w9.gzdio")
