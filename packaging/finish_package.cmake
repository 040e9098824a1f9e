# Run by cpack after each generator: rewrites the packages without what they took from
# the machine that packed them, writes the ZIP's manifests, then lists the packages in
# SHA256SUMS beside them.
set(made "")
set(listed "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  # rpmbuild makes the RPM reproducible itself, by the macros that cmake/rpm.cmake sets.
  if(NOT package MATCHES "[.]rpm$")
    execute_process(COMMAND "${CPACK_OSTREL_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/normalize_archive.py"
      "${package}" "$ENV{SOURCE_DATE_EPOCH}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  # Windows installers find the ZIP through manifests beside it, which name its hash.
  if(package MATCHES "[.]zip$")
    execute_process(COMMAND "${CPACK_OSTREL_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/manifests.py" "${package}"
      "${CPACK_PACKAGE_DIRECTORY}" "${CPACK_PACKAGE_VERSION}" "${CPACK_OSTREL_DOWNLOAD_URL}" "${CPACK_OSTREL_WINGET_ID}"
      "${CPACK_PACKAGE_VENDOR}" "${CPACK_OSTREL_PRODUCT}" "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" "${CPACK_OSTREL_URL}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
  get_filename_component(name "${package}" NAME)
  file(SHA256 "${package}" hash)
  list(APPEND made "${name}")
  list(APPEND listed "${hash}  ${name}")
endforeach()

# The other generators' lines stay, for the packages that are still there.
set(sums "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
if(EXISTS "${sums}")
  file(STRINGS "${sums}" lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+  " "" name "${line}")
    if(NOT name IN_LIST made AND EXISTS "${CPACK_PACKAGE_DIRECTORY}/${name}")
      list(APPEND listed "${line}")
    endif()
  endforeach()
endif()
list(SORT listed)
list(JOIN listed "\n" text)
file(WRITE "${sums}" "${text}\n")
