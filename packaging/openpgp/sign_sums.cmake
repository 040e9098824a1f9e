# Run by cpack once each generator's SHA256SUMS is written in its own folder: its
# armoured signature, SHA256SUMS.asc, beside it, when a key is given.
include("${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
if(NOT CPACK_OSTREL_OPENPGP_KEY STREQUAL "")
  ostrel_openpgp_sign(armored "${CPACK_OSTREL_RELEASE_DIR}/SHA256SUMS")
endif()
