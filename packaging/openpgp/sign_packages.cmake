# Run by cpack once each generator's packages are made, in its own folder and before
# any is published: the files of this run that the release table has OpenPGP sign,
# which it does when a key is given: rpmsign signs the RPMs in place, and each file of a
# detached signature gets it beside it (the Arch package's .sig, which pacman reads).
include("${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../release/table.cmake")
foreach(kind IN ITEMS rpm detached)
  ostrel_table_run(names signature ${kind})
  list(TRANSFORM names PREPEND "${CPACK_OSTREL_RELEASE_DIR}/")
  if(names)
    ostrel_openpgp_sign(${kind} ${names})
  endif()
endforeach()
