# The manifests beside the ZIP, and others that the same script writes with texts full
# of quotes, '%', colons and backslashes, which must come out as they went in.
list(APPEND published_files ostrel.json "winget/${OSTREL_WINGET_ID}.yaml" "winget/${OSTREL_WINGET_ID}.installer.yaml"
  "winget/${OSTREL_WINGET_ID}.locale.en-US.yaml")
set(OSTREL_SCHEMA_DIR "${PROJECT_SOURCE_DIR}/../shared/schemas" CACHE PATH
  "The published JSON schemas of winget's manifests (winget-1.10.0/) and Scoop's (scoop/)")
set(check_manifests "${OSTREL_PYTHON}" -B "${package_checks}/check_manifests.py")
set(odd "${CMAKE_CURRENT_BINARY_DIR}/odd_manifests")
set(odd_texts [[https://example.org/100%/a:b]] [[Odd.Ostrel]] [[Ostrel "q" 100% C:\x: 'y' # z]]
  [[Ostrel: %s \n]] [[a: b # %d "c"]] [[https://example.org/%41?a="1"\]])
add_test(NAME manifests.odd_make COMMAND "${OSTREL_PYTHON}" -B "${CMAKE_CURRENT_LIST_DIR}/manifests.py"
  "${packages}/${zip}" "${packages}/${msi}" "${odd}" "${PROJECT_VERSION}" ${odd_texts})
set_tests_properties(manifests.odd_make PROPERTIES FIXTURES_REQUIRED package FIXTURES_SETUP odd_manifests)

# manifest_tests(PREFIX DIR URL ID PUBLISHER NAME DESCRIPTION HOMEPAGE): the manifests in
# DIR name the ZIP and the MSI and hold those texts, and the published schemas take them.
function(manifest_tests prefix dir)
  list(GET ARGN 1 id)
  add_test(NAME manifests.${prefix}contents
    COMMAND ${check_manifests} contents "${dir}" "${packages}/${zip}" "${packages}/${msi}" "${PROJECT_VERSION}" ${ARGN})
  add_test(NAME manifests.${prefix}schemas COMMAND ${check_manifests} schemas "${dir}" "${id}" "${OSTREL_SCHEMA_DIR}")
  set_tests_properties(manifests.${prefix}contents manifests.${prefix}schemas PROPERTIES
    FIXTURES_REQUIRED package SKIP_RETURN_CODE 77)
endfunction()
manifest_tests("" "${packages}" "${OSTREL_DOWNLOAD_URL}" "${OSTREL_WINGET_ID}" "${OSTREL_COMPANY}" "${OSTREL_PRODUCT}"
  "${PROJECT_DESCRIPTION}" "${OSTREL_URL}")
manifest_tests(odd_ "${odd}" ${odd_texts})
set_tests_properties(manifests.odd_contents manifests.odd_schemas PROPERTIES FIXTURES_REQUIRED "package;odd_manifests")
