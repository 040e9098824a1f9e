# Run by cpack after each generator's packages are made: signs, as the program is signed,
# the files of this run that the release table has Authenticode sign, the MSI. sign.sh
# removes a package that it cannot sign, so that no unsigned one is published.
include("${CMAKE_CURRENT_LIST_DIR}/../release/table.cmake")
ostrel_table_run(signed signature authenticode)
foreach(name IN LISTS signed)
  # sign.sh's line says why, on its own.
  execute_process(COMMAND bash "${CPACK_OSTREL_SIGN}" "${CPACK_OSTREL_RELEASE_DIR}/${name}" "${CPACK_OSTREL_SIGN_SETTINGS}"
    RESULT_VARIABLE failed)
  if(failed)
    ostrel_step_failed(authenticode sign.sh "${name}" "sign.sh says why above")
  endif()
endforeach()
