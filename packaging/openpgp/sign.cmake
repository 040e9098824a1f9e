# ostrel_openpgp_sign(KIND FILE...): sign.sh signs the FILEs as KIND with the packager's
# key, each setting one argument of its own. When the key cannot sign, sign.sh's line
# says why, and cpack stops before the generator publishes anything.
function(ostrel_openpgp_sign kind)
  execute_process(COMMAND ${CPACK_OSTREL_OPENPGP_SIGN} ${kind} "${CPACK_OSTREL_OPENPGP_KEY}"
    "${CPACK_OSTREL_OPENPGP_PASSWORD_FILE}" ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Not signed, so nothing of ${CPACK_GENERATOR} is published")
  endif()
endfunction()
