# Signing as a packager signs, through the build's settings: the same throwaway key and
# certificate in each form that a signer holds them (make_key_forms.sh) sign Ostrel.exe
# after the link and the MSI in the package step, in a build of this source of their own
# (sign_build.sh); each verifies, and every form gives the same bytes as the PEM files.
# The program signed stays a good one and runs. Each fault stops the build or the package
# step with one line that says why, and leaves nothing unsigned to publish.
set(signing "${CMAKE_CURRENT_BINARY_DIR}/signing")
set(sign_keys "${signing}/keys")
set(sign_env "SOFTHSM2_CONF=${sign_keys}/softhsm2.conf")
add_test(NAME sign.keys COMMAND bash "${PROJECT_SOURCE_DIR}/test/pe/make_key_forms.sh" "${sign_keys}")
set_tests_properties(sign.keys PROPERTIES FIXTURES_SETUP sign_keys)

set(sign_forms pem pem_plain pkcs12 token)
set(sign_faults build_wrong_password build_no_password build_wrong_pkcs12_password build_wrong_pin
  build_missing_token_key build_without_engine configure_missing_key configure_pkcs12_with_key configure_line_break configure_token_without_module package_wrong_pin)
foreach(form IN LISTS sign_forms sign_faults)
  add_test(NAME sign.${form} COMMAND bash "${PROJECT_SOURCE_DIR}/test/pe/sign_build.sh" "${PROJECT_SOURCE_DIR}"
    "${CMAKE_TOOLCHAIN_FILE}" "${sign_keys}" "${signing}/${form}" ${form})
  set_tests_properties(sign.${form} PROPERTIES FIXTURES_REQUIRED sign_keys ENVIRONMENT "${sign_env}"
    SKIP_RETURN_CODE 77)
endforeach()
foreach(form IN LISTS sign_forms)
  set_tests_properties(sign.${form} PROPERTIES FIXTURES_SETUP signed_${form})
  if(NOT form STREQUAL "pem")
    add_test(NAME sign.${form}.same_bytes COMMAND bash -c [[cmp -- "$1/Ostrel.exe" "$2/Ostrel.exe" && cmp -- "$1/Ostrel.msi" "$2/Ostrel.msi"]]
      same_bytes "${signing}/pem" "${signing}/${form}")
    set_tests_properties(sign.${form}.same_bytes PROPERTIES FIXTURES_REQUIRED "signed_pem;signed_${form}")
  endif()
endforeach()

set(signed_exe "${signing}/pem/Ostrel.exe")
add_test(NAME sign.pe_check COMMAND ${check_pe} "--exe=${signed_exe}" ${pe_texts} --signed)
add_test(NAME sign.wine COMMAND bash "${PROJECT_SOURCE_DIR}/test/wine/batch.sh" "${signed_exe}")
set_tests_properties(sign.pe_check PROPERTIES FIXTURES_REQUIRED signed_pem SKIP_RETURN_CODE 77)
set_tests_properties(sign.wine PROPERTIES FIXTURES_REQUIRED "signed_pem;wine" ENVIRONMENT "${wine_env}" RESOURCE_LOCK wineprefix)
