# Run by cpack after the generator that the release table has the Arch package follow,
# the TGZ: beside it, the Arch package of the same program.
include("${CMAKE_CURRENT_LIST_DIR}/../release/table.cmake")
ostrel_table_run(arch_package format arch kind arch)
if(NOT arch_package)
  return()
endif()
execute_process(COMMAND bash "${CPACK_OSTREL_ARCH_SCRIPT}" "${CPACK_OSTREL_RELEASE_DIR}" "${CPACK_OSTREL_ARCH_PROCESSOR}"
  "${CPACK_OSTREL_ARCH_PACKAGER}" "$ENV{SOURCE_DATE_EPOCH}" ${CPACK_OSTREL_ARCH_FILES}
  RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  ostrel_step_failed(arch makepkg "${arch_package}" "${said}")
endif()
