# Run by cpack after each generator's steps, and at work after the last one's, when
# every package is made and signed: the bill of materials, in the generator's own folder.
# The last generator's packages are there; the others' are in the packages folder.
if(NOT CPACK_GENERATOR STREQUAL CPACK_OSTREL_SBOM_GENERATOR)
  return()
endif()
set(release "${CPACK_OSTREL_RELEASE_DIR}")
set(packages "")
foreach(name IN LISTS CPACK_OSTREL_SBOM_PACKAGES)
  if(EXISTS "${release}/${name}")
    list(APPEND packages "--package=${release}/${name}")
  else()
    list(APPEND packages "--package=${CPACK_OSTREL_PACKAGES_DIR}/${name}")
  endif()
endforeach()
execute_process(COMMAND ${CPACK_OSTREL_PACKAGE_PYTHON} "${CPACK_OSTREL_SBOM}" ${CPACK_OSTREL_SBOM_ARGUMENTS}
  ${packages} "--output=${release}/${CPACK_OSTREL_PACKAGE_FILE_sbom}" COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CPACK_OSTREL_PUBLISHED "${CPACK_OSTREL_PACKAGE_FILE_sbom}")
