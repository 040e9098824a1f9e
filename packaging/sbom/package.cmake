# The bill of materials of the program and its packages, in CycloneDX's JSON: what the
# link put in the program comes from the linker's map, which the link writes beside the
# program without changing a byte of it, and sbom.py maps each file that the link took to
# its Debian package, version and licences. It describes every package that the formats
# before it declare (the kinds of ostrel_package_kinds), so it comes after them in the
# platform's list, and it is written once every package is made and signed: after the
# last package of the last generator's run, which the release table has it follow, in
# that run's steps. SHA256SUMS lists it.
set(OSTREL_LINK_MAP "${PROJECT_BINARY_DIR}/ostrel.map")
target_link_options(ostrel PRIVATE "LINKER:-Map=${OSTREL_LINK_MAP}")
get_target_property(program ostrel OUTPUT_NAME)
if(NOT program)
  set(program ostrel)
endif()
ostrel_release_last_package(last_package)
ostrel_release_file(sbom "${OSTREL_PACKAGE_NAME}.cdx.json" KIND sbom AFTER "${last_package}")
set(CPACK_OSTREL_SBOM_ARGUMENTS "--map=${OSTREL_LINK_MAP}" "--build-dir=${PROJECT_BINARY_DIR}"
  "--program=${PROJECT_BINARY_DIR}/${program}${CMAKE_EXECUTABLE_SUFFIX}" "--program-name=${PROJECT_NAME}"
  "--version=${PROJECT_VERSION}" --licence=MIT "--epoch=${OSTREL_SOURCE_DATE_EPOCH}")
set(CPACK_OSTREL_SBOM "${CMAKE_CURRENT_LIST_DIR}/sbom.py")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/write.cmake")
