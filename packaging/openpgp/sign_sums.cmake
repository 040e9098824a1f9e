# Run by cpack once each generator's SHA256SUMS is written: its armoured signature,
# SHA256SUMS.asc, beside it.
execute_process(COMMAND ${CPACK_OSTREL_OPENPGP_SIGN} armored ${CPACK_OSTREL_OPENPGP_KEY}
  "${CPACK_OSTREL_RELEASE_DIR}/SHA256SUMS" COMMAND_ERROR_IS_FATAL ANY)
