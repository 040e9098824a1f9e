# Run by cpack after each generator's packages are made: signs, as the program is signed,
# the packages that the steps before handed over (CPACK_OSTREL_TO_SIGN). sign.sh removes a
# package that it cannot sign, so that no unsigned one is published.
if(CPACK_OSTREL_SIGN)
  foreach(file IN LISTS CPACK_OSTREL_TO_SIGN)
    execute_process(COMMAND bash "${CPACK_OSTREL_SIGN}" "${file}" "${CPACK_OSTREL_SIGN_SETTINGS}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
