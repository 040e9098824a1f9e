# Run by cpack after each generator's other steps: lists what it published in the
# release folder's SHA256SUMS, beside the lines of the other generators' packages that
# are still there.
set(release "${CPACK_OSTREL_RELEASE_DIR}")
set(listed "")
foreach(name IN LISTS CPACK_OSTREL_PUBLISHED)
  file(SHA256 "${release}/${name}" hash)
  list(APPEND listed "${hash}  ${name}")
endforeach()

set(sums "${release}/SHA256SUMS")
if(EXISTS "${sums}")
  file(STRINGS "${sums}" lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+  " "" name "${line}")
    if(NOT name IN_LIST CPACK_OSTREL_PUBLISHED AND EXISTS "${release}/${name}")
      list(APPEND listed "${line}")
    endif()
  endforeach()
endif()
list(SORT listed)
list(JOIN listed "\n" text)
file(WRITE "${sums}" "${text}\n")
