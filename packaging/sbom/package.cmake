# The bill of materials of the program and its packages, in CycloneDX's JSON: what the
# link put in the program comes from the linker's map, which the link writes beside the
# program without changing a byte of it, and sbom.py maps each file that the link took to
# its Debian package, version and licences. It is written once every package is made and
# signed, in the last generator's steps, so it comes after the other formats in the
# platform's list; SHA256SUMS lists it.
set(OSTREL_LINK_MAP "${PROJECT_BINARY_DIR}/ostrel.map")
target_link_options(ostrel PRIVATE "LINKER:-Map=${OSTREL_LINK_MAP}")
get_target_property(program ostrel OUTPUT_NAME)
if(NOT program)
  set(program ostrel)
endif()
# The packages that ship the program: those that the formats before this one named.
set(CPACK_OSTREL_SBOM_PACKAGES "")
foreach(format IN LISTS OSTREL_PACKAGE_FORMATS)
  if(DEFINED CPACK_OSTREL_PACKAGE_FILE_${format})
    list(APPEND CPACK_OSTREL_SBOM_PACKAGES "${CPACK_OSTREL_PACKAGE_FILE_${format}}")
  endif()
endforeach()
ostrel_package_file(sbom "${OSTREL_PACKAGE_NAME}.cdx.json")
list(GET CPACK_GENERATOR -1 CPACK_OSTREL_SBOM_GENERATOR)
set(CPACK_OSTREL_SBOM_ARGUMENTS "--map=${OSTREL_LINK_MAP}" "--build-dir=${PROJECT_BINARY_DIR}"
  "--program=${PROJECT_BINARY_DIR}/${program}${CMAKE_EXECUTABLE_SUFFIX}" "--program-name=${PROJECT_NAME}"
  "--version=${PROJECT_VERSION}" --licence=MIT "--epoch=${OSTREL_SOURCE_DATE_EPOCH}")
set(CPACK_OSTREL_SBOM "${CMAKE_CURRENT_LIST_DIR}/sbom.py")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/write.cmake")
