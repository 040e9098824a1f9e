# Run by cpack after each generator's packages are made: signs, as the program is signed,
# the packages that the steps before handed over (CPACK_OSTREL_TO_SIGN).
if(CPACK_OSTREL_SIGN)
  foreach(file IN LISTS CPACK_OSTREL_TO_SIGN)
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DFILE=${file}" ${CPACK_OSTREL_SIGN} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
