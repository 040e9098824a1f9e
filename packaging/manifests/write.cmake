# Run by cpack after the generator of the MSI that the release table has the manifests
# follow, once the MSI is signed: the manifests, with their hashes of the MSI and of
# the ZIP that it is made from.
include("${CMAKE_CURRENT_LIST_DIR}/../release/table.cmake")
ostrel_table_run(manifests format manifests)
if(NOT manifests)
  return()
endif()
set(release "${CPACK_OSTREL_RELEASE_DIR}")
list(GET manifests 0 first)
ostrel_table_field(msi "${CPACK_OSTREL_RELEASE_TABLE}" "${first}" after)
ostrel_table_field(zip "${CPACK_OSTREL_RELEASE_TABLE}" "${msi}" after)
# manifests.py reads packages with the module beside the release steps.
execute_process(COMMAND ${CPACK_OSTREL_PACKAGE_PYTHON} "${CMAKE_CURRENT_LIST_DIR}/manifests.py" "--dir=${release}"
  "--architecture=${CPACK_OSTREL_WINDOWS_ARCHITECTURE}" "--zip=${release}/${zip}" "--msi=${release}/${msi}"
  "--version=${CPACK_PACKAGE_VERSION}" "--download-url=${CPACK_OSTREL_DOWNLOAD_URL}"
  "--winget-id=${CPACK_OSTREL_WINGET_ID}" "--publisher=${CPACK_PACKAGE_VENDOR}" "--name=${CPACK_OSTREL_PRODUCT}"
  "--description=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" "--homepage=${CPACK_OSTREL_URL}"
  RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  ostrel_step_failed(manifests manifests.py "${manifests}" "${said}")
endif()
