# Run by cpack before each generator packs what it installed: every file and folder
# takes the time SOURCE_DATE_EPOCH, whatever times the checkout gave the sources. The
# RPM keeps them; normalize_archive.py sets the other packages' times itself.
if(CPACK_GENERATOR STREQUAL "RPM")
  execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
    COMMAND_ERROR_IS_FATAL ANY)
endif()
