# The bill of materials: every part that the link took, and every SHA-256, right, on
# every machine; the same bytes from the same inputs; for the shipped programs,
# CycloneDX's own library takes it, where it is installed (Debian 13's
# python3-cyclonedx-lib), and the test is skipped without it. The licence table's cases
# need no build.
package_file(sbom sbom)
# The packages that it describes, as the release table has them: the program as it
# ships is the first one's.
ostrel_table_names(described "${release_table}" kind "${ostrel_package_kinds}")
list(GET described 0 shipped)
set(check_sbom ${package_python} "${package_checks}/check_sbom.py")
set(packaged "")
foreach(name IN LISTS described)
  list(APPEND packaged "--package=${name}")
endforeach()
add_test(NAME sbom.contents COMMAND ${check_sbom} contents "--bom=${packages}/${sbom}" "--map=${OSTREL_LINK_MAP}"
  "--build-dir=${PROJECT_BINARY_DIR}" "--program=$<TARGET_FILE:ostrel>" "--shipped=${packages}/${shipped}"
  "--packages=${packages}" ${packaged} "--epoch=${OSTREL_SOURCE_DATE_EPOCH}")
set(again_packages "")
foreach(name IN LISTS described)
  list(APPEND again_packages "--package=${packages}/${name}")
endforeach()
add_test(NAME sbom.again COMMAND ${check_sbom} again "--bom=${packages}/${sbom}" --
  ${CPACK_OSTREL_PACKAGE_PYTHON} "${CPACK_OSTREL_SBOM}" ${CPACK_OSTREL_SBOM_ARGUMENTS} ${again_packages})
set_tests_properties(sbom.contents sbom.again PROPERTIES FIXTURES_REQUIRED package)
# The shipped programs' bills, with CycloneDX's library, which Debian has from 13 on.
if(OSTREL_RELEASE_TESTS)
  add_test(NAME sbom.schema COMMAND ${check_sbom} schema "--bom=${packages}/${sbom}")
  set_tests_properties(sbom.schema PROPERTIES FIXTURES_REQUIRED package SKIP_RETURN_CODE 77)
endif()
add_test(NAME sbom.licences COMMAND ${CMAKE_COMMAND} -E env "PYTHONPATH=${PROJECT_SOURCE_DIR}/packaging/sbom"
  "${OSTREL_PYTHON}" -B "${package_checks}/check_licences.py")
