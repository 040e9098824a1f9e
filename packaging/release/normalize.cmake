# Run by cpack after each generator: for the formats that ask for it
# (CPACK_OSTREL_NORMALIZE_<generator>), rewrites the packages without what they took from the
# machine that packed them.
if(CPACK_OSTREL_NORMALIZE_${CPACK_GENERATOR})
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND "${CPACK_OSTREL_PYTHON}" -B "${CMAKE_CURRENT_LIST_DIR}/normalize.py"
      "${package}" "$ENV{SOURCE_DATE_EPOCH}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
