# Run by cpack after the generator of the ZIP that the release table has the MSI follow:
# beside it, the MSI of the same program.
include("${CMAKE_CURRENT_LIST_DIR}/../release/table.cmake")
ostrel_table_run(msi format msi kind msi)
if(NOT msi)
  return()
endif()
ostrel_table_field(zip "${CPACK_OSTREL_RELEASE_TABLE}" "${msi}" after)
# msi.py reads packages with the module beside the release steps.
execute_process(COMMAND ${CPACK_OSTREL_PACKAGE_PYTHON} "${CMAKE_CURRENT_LIST_DIR}/msi.py"
  "--out=${CPACK_OSTREL_RELEASE_DIR}/${msi}"
  "--zip=${CPACK_OSTREL_RELEASE_DIR}/${zip}" "--platform=${CPACK_OSTREL_MSI_PLATFORM}" "--icon=${CPACK_OSTREL_ICON}"
  "--version=${CPACK_PACKAGE_VERSION}" "--release=${CPACK_OSTREL_PACKAGE_RELEASE}"
  "--upgrade-code=${CPACK_OSTREL_UPGRADE_CODE}" "--epoch=$ENV{SOURCE_DATE_EPOCH}"
  "--manufacturer=${CPACK_PACKAGE_VENDOR}" "--name=${CPACK_OSTREL_PRODUCT}"
  "--description=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" "--url=${CPACK_OSTREL_URL}"
  RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  ostrel_step_failed(msi msi.py "${msi}" "${said}")
endif()
