# Run by cpack before each generator packs what it installed: for the formats that keep
# the times of the files (CPACK_OSTREL_STAMP_<generator>), every file and folder takes the time
# SOURCE_DATE_EPOCH, whatever times the checkout gave the sources. normalize.py sets
# the other packages' times itself.
if(CPACK_OSTREL_STAMP_${CPACK_GENERATOR})
  execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
    COMMAND_ERROR_IS_FATAL ANY)
endif()
