# Run by cpack after each generator's steps, and at work in the run that the release
# table has the bill of materials made in, once every package is made and signed: the
# bill, in the generator's own folder, of the packages that the table lists. This run's
# packages are there; the other runs' are in the packages folder.
include("${CMAKE_CURRENT_LIST_DIR}/../release/table.cmake")
ostrel_table_run(bill format sbom)
if(NOT bill)
  return()
endif()
set(release "${CPACK_OSTREL_RELEASE_DIR}")
ostrel_table_names(names "${CPACK_OSTREL_RELEASE_TABLE}" kind "${ostrel_package_kinds}")
set(packages "")
foreach(name IN LISTS names)
  if(EXISTS "${release}/${name}")
    list(APPEND packages "--package=${release}/${name}")
  else()
    list(APPEND packages "--package=${CPACK_OSTREL_PACKAGES_DIR}/${name}")
  endif()
endforeach()
execute_process(COMMAND ${CPACK_OSTREL_PACKAGE_PYTHON} "${CPACK_OSTREL_SBOM}" ${CPACK_OSTREL_SBOM_ARGUMENTS}
  ${packages} "--output=${release}/${bill}" RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  ostrel_step_failed(sbom sbom.py "${bill}" "${said}")
endif()
