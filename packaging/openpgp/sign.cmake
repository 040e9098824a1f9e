# ostrel_openpgp_sign(KIND FILE...): sign.sh signs the FILEs as KIND with the packager's
# key, each setting one argument of its own. When the key cannot sign, sign.sh's line
# says why, on its own, and cpack stops before the generator publishes anything.
include("${CMAKE_CURRENT_LIST_DIR}/../release/table.cmake")
function(ostrel_openpgp_sign kind)
  execute_process(COMMAND ${CPACK_OSTREL_OPENPGP_SIGN} ${kind} "${CPACK_OSTREL_OPENPGP_KEY}"
    "${CPACK_OSTREL_OPENPGP_PASSWORD_FILE}" ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(names "")
    foreach(file IN LISTS ARGN)
      get_filename_component(name "${file}" NAME)
      list(APPEND names "${name}")
    endforeach()
    ostrel_step_failed(openpgp "sign.sh ${kind}" "${names}" "sign.sh says why above")
  endif()
endfunction()
