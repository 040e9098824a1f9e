# Run by cpack after each generator: for the formats that ask for it
# (CPACK_OSTREL_NORMALIZE_<generator>), rewrites the packages, each as the release
# table's kind says, without what they took from the machine that packed them.
include("${CMAKE_CURRENT_LIST_DIR}/table.cmake")
if(CPACK_OSTREL_NORMALIZE_${CPACK_GENERATOR})
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name "${package}" NAME)
    ostrel_table_field(kind "${CPACK_OSTREL_RELEASE_TABLE}" "${name}" kind)
    execute_process(COMMAND "${CPACK_OSTREL_PYTHON}" -B "${CMAKE_CURRENT_LIST_DIR}/normalize.py"
      "${package}" "${kind}" "$ENV{SOURCE_DATE_EPOCH}" RESULT_VARIABLE failed ERROR_VARIABLE said)
    if(failed)
      ostrel_table_field(format "${CPACK_OSTREL_RELEASE_TABLE}" "${name}" format)
      ostrel_step_failed(${format} normalise "${name}" "${said}")
    endif()
  endforeach()
endif()
