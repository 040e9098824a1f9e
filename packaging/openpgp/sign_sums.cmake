# Run by cpack once each generator's SHA256SUMS is written in its own folder: its
# armoured signature, SHA256SUMS.asc, beside it, when the release table says so, as it
# does when a key is given.
include("${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../release/table.cmake")
ostrel_table_run(names signature armored)
list(TRANSFORM names PREPEND "${CPACK_OSTREL_RELEASE_DIR}/")
if(names)
  ostrel_openpgp_sign(armored ${names})
endif()
