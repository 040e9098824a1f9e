# Usage: cmake -DCONFIG=CPackConfig.cmake -DWORK=DIR -DRELEASE=DIR -P make.cmake
# Makes the packages as the package step makes them, but from scratch in WORK, with
# what a release publishes in RELEASE. RELEASE starts as a packages folder whose
# SHA256SUMS names a package since removed, which the new SHA256SUMS must not list
# (package.sums).
file(REMOVE_RECURSE "${WORK}" "${RELEASE}")
file(WRITE "${RELEASE}/SHA256SUMS" "0000000000000000000000000000000000000000000000000000000000000000  ostrel-removed.tar.gz\n")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" --config "${CONFIG}" -B "${WORK}" -D "CPACK_OSTREL_PACKAGES_DIR=${RELEASE}"
  COMMAND_ERROR_IS_FATAL ANY)
