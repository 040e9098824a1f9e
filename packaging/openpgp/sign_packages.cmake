# Run by cpack after each generator's packages are published: rpmsign signs in place the
# packages of the generators that ask for it (CPACK_OSTREL_RPMSIGN_<generator>), and each
# package that the steps before handed over (CPACK_OSTREL_OPENPGP_DETACHED) gets a
# detached signature beside it.
if(CPACK_OSTREL_RPMSIGN_${CPACK_GENERATOR})
  set(published "")
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name "${package}" NAME)
    list(APPEND published "${CPACK_OSTREL_RELEASE_DIR}/${name}")
  endforeach()
  execute_process(COMMAND ${CPACK_OSTREL_OPENPGP_SIGN} rpm ${CPACK_OSTREL_OPENPGP_KEY} ${published}
    COMMAND_ERROR_IS_FATAL ANY)
endif()
if(CPACK_OSTREL_OPENPGP_DETACHED)
  execute_process(COMMAND ${CPACK_OSTREL_OPENPGP_SIGN} detached ${CPACK_OSTREL_OPENPGP_KEY} ${CPACK_OSTREL_OPENPGP_DETACHED}
    COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_OSTREL_OPENPGP_DETACHED "")
endif()
