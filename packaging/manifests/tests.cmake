# The manifests beside the ZIP, and others that the same script writes with texts full
# of quotes, '%', colons and backslashes, which must come out as they went in.
package_file(zip zip)
package_file(msi msi)
set(check_manifests ${package_python} "${package_checks}/check_manifests.py")
# The options of manifests.py and check_manifests.py that name the processor, its
# packages and the version.
set(manifest_packages "--architecture=${OSTREL_WINDOWS_ARCHITECTURE}" "--zip=${packages}/${zip}" "--msi=${packages}/${msi}" "--version=${PROJECT_VERSION}")
set(odd "${CMAKE_CURRENT_BINARY_DIR}/odd_manifests")
set(odd_id Odd.Ostrel)
# The homepage ends in a backslash, which would escape the separator after it in a list:
# it comes last in every command.
set(odd_texts [[--download-url=https://example.org/100%/a:b]] [[--publisher=Ostrel "q" 100% C:\x: 'y' # z]]
  [[--name=Ostrel: %s \n]] [[--description=a: b # %d "c"]] [[--homepage=https://example.org/%41?a="1"\]])
add_test(NAME manifests.odd_make COMMAND ${package_python} "${CMAKE_CURRENT_LIST_DIR}/manifests.py"
  "--dir=${odd}" "--winget-id=${odd_id}" ${manifest_packages} ${odd_texts})
set_tests_properties(manifests.odd_make PROPERTIES FIXTURES_REQUIRED package FIXTURES_SETUP odd_manifests)

# manifest_tests(PREFIX DIR ID TEXT_OPTION...): the manifests in DIR, of winget's
# identifier ID, name the ZIP and the MSI and hold the texts of manifests.py's options
# TEXT_OPTION..., and the published schemas take them.
function(manifest_tests prefix dir id)
  set(manifests "--dir=${dir}" "--winget-id=${id}")
  add_test(NAME manifests.${prefix}contents COMMAND ${check_manifests} contents ${manifests} ${manifest_packages} ${ARGN})
  add_test(NAME manifests.${prefix}schemas COMMAND ${check_manifests} schemas ${manifests}
    "--schema-dir=${OSTREL_SCHEMA_DIR}")
  set_tests_properties(manifests.${prefix}contents manifests.${prefix}schemas PROPERTIES
    FIXTURES_REQUIRED package SKIP_RETURN_CODE 77)
endfunction()
manifest_tests("" "${packages}" "${OSTREL_WINGET_ID}" "--download-url=${CPACK_OSTREL_DOWNLOAD_URL}"
  "--publisher=${OSTREL_COMPANY}" "--name=${OSTREL_PRODUCT}" "--description=${PROJECT_DESCRIPTION}"
  "--homepage=${OSTREL_URL}")
manifest_tests(odd_ "${odd}" "${odd_id}" ${odd_texts})
set_tests_properties(manifests.odd_contents manifests.odd_schemas PROPERTIES FIXTURES_REQUIRED "package;odd_manifests")
