# Run by cpack after each generator: rewrites the packages without what they took from
# the machine that packed them, copies them to the release folder, makes the MSI from
# the ZIP and the Windows manifests there, then lists the packages in SHA256SUMS.
set(release "${CPACK_OSTREL_RELEASE_DIR}")
file(MAKE_DIRECTORY "${release}")
set(made "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  # rpmbuild makes the RPM reproducible itself, by the macros that cmake/rpm.cmake sets.
  if(NOT package MATCHES "[.]rpm$")
    execute_process(COMMAND "${CPACK_OSTREL_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/normalize_archive.py"
      "${package}" "$ENV{SOURCE_DATE_EPOCH}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  get_filename_component(name "${package}" NAME)
  file(COPY_FILE "${package}" "${release}/${name}")
  list(APPEND made "${name}")
  # Beside the ZIP, an MSI of the same program, signed as the program is; installers
  # find both through manifests, which name their hashes.
  if(name MATCHES "[.]zip$")
    string(REGEX REPLACE "[.]zip$" ".msi" msi_name "${name}")
    set(msi "${release}/${msi_name}")
    execute_process(COMMAND "${CPACK_OSTREL_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/msi.py" "${msi}" "${release}/${name}"
      "${CPACK_OSTREL_ICON}" "${CPACK_PACKAGE_VERSION}" "${CPACK_OSTREL_UPGRADE_CODE}" "$ENV{SOURCE_DATE_EPOCH}"
      "${CPACK_PACKAGE_VENDOR}" "${CPACK_OSTREL_PRODUCT}" "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" "${CPACK_OSTREL_URL}"
      COMMAND_ERROR_IS_FATAL ANY)
    if(CPACK_OSTREL_SIGN)
      execute_process(COMMAND "${CMAKE_COMMAND}" "-DFILE=${msi}" ${CPACK_OSTREL_SIGN} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    execute_process(COMMAND "${CPACK_OSTREL_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/manifests.py" "${release}/${name}"
      "${msi}" "${release}" "${CPACK_PACKAGE_VERSION}" "${CPACK_OSTREL_DOWNLOAD_URL}" "${CPACK_OSTREL_WINGET_ID}"
      "${CPACK_PACKAGE_VENDOR}" "${CPACK_OSTREL_PRODUCT}" "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" "${CPACK_OSTREL_URL}"
      COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND made "${msi_name}")
  endif()
endforeach()

set(listed "")
foreach(name IN LISTS made)
  file(SHA256 "${release}/${name}" hash)
  list(APPEND listed "${hash}  ${name}")
endforeach()

# The other generators' lines stay, for the packages that are still there.
set(sums "${release}/SHA256SUMS")
if(EXISTS "${sums}")
  file(STRINGS "${sums}" lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+  " "" name "${line}")
    if(NOT name IN_LIST made AND EXISTS "${release}/${name}")
      list(APPEND listed "${line}")
    endif()
  endforeach()
endif()
list(SORT listed)
list(JOIN listed "\n" text)
file(WRITE "${sums}" "${text}\n")
