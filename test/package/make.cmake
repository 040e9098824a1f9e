# Usage: cmake -DCONFIG=CPackConfig.cmake -DWORK=DIR -DRELEASE=DIR -P make.cmake
# Makes the packages as the package step makes them, but from scratch in WORK, with
# what a release publishes in RELEASE.
file(REMOVE_RECURSE "${WORK}" "${RELEASE}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" --config "${CONFIG}" -B "${WORK}" -D "CPACK_OSTREL_PACKAGES_DIR=${RELEASE}"
  COMMAND_ERROR_IS_FATAL ANY)
