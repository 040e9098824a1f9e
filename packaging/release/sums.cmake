# Run by cpack after each generator's other steps: lists what it publishes in the
# SHA256SUMS of its own folder, beside the lines of the other generators' packages that
# the packages folder's SHA256SUMS lists and that are still there.
set(release "${CPACK_OSTREL_RELEASE_DIR}")
set(packages "${CPACK_OSTREL_PACKAGES_DIR}")
set(listed "")
foreach(name IN LISTS CPACK_OSTREL_PUBLISHED)
  file(SHA256 "${release}/${name}" hash)
  list(APPEND listed "${hash}  ${name}")
endforeach()

if(EXISTS "${packages}/SHA256SUMS")
  file(STRINGS "${packages}/SHA256SUMS" lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+  " "" name "${line}")
    if(NOT name IN_LIST CPACK_OSTREL_PUBLISHED AND EXISTS "${packages}/${name}")
      list(APPEND listed "${line}")
    endif()
  endforeach()
endif()
list(SORT listed)
list(JOIN listed "\n" text)
file(WRITE "${release}/SHA256SUMS" "${text}\n")
