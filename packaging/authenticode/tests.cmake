# Signing as a packager signs, through the build's settings: the same throwaway key and
# certificate in each form that a signer holds them (make_key_forms.sh) sign Ostrel.exe
# after the link and the MSI in the package step, in a build of this source of their own
# (sign_build.sh); each verifies, and every form gives the same bytes as the PEM files.
# Signed with a time stamp, from a server of the test's own, the files still verify
# after the certificate expires; their signatures, taken by a build without the key as
# a rebuild takes a release's, give the same bytes again.
# The program signed stays a good one and runs. Each fault stops the build or the package
# step with one line that says why, and leaves nothing unsigned to publish.
set(signing "${CMAKE_CURRENT_BINARY_DIR}/signing")
set(sign_keys "${signing}/keys")
set(sign_env "SOFTHSM2_CONF=${sign_keys}/softhsm2.conf")
add_test(NAME sign.keys COMMAND bash "${PROJECT_SOURCE_DIR}/test/pe/make_key_forms.sh" "${sign_keys}")
set_tests_properties(sign.keys PROPERTIES FIXTURES_SETUP sign_keys)

set(sign_forms pem pem_plain pkcs12 token timestamp attach)
set(sign_faults build_wrong_password build_no_password build_wrong_pkcs12_password build_wrong_pin
  build_missing_token_key build_without_engine configure_missing_key configure_pkcs12_with_key configure_line_break
  configure_token_without_module package_wrong_pin
  build_tsa_fails build_tsa_unreachable package_tsa_unreachable
  build_attach_other_content build_attach_untrusted configure_attach_with_key configure_attach_relative configure_attach_without_ca)
foreach(form IN LISTS sign_forms sign_faults)
  add_test(NAME sign.${form} COMMAND bash "${PROJECT_SOURCE_DIR}/test/pe/sign_build.sh" "${PROJECT_SOURCE_DIR}"
    "${CMAKE_TOOLCHAIN_FILE}" "${sign_keys}" "${signing}/${form}" ${form})
  set(needs sign_keys)
  if(form MATCHES "attach")
    list(APPEND needs signed_timestamp)  # the signatures that it takes
  endif()
  set_tests_properties(sign.${form} PROPERTIES FIXTURES_REQUIRED "${needs}" ENVIRONMENT "${sign_env}"
    SKIP_RETURN_CODE 77)
endforeach()
# Each form that signs as another does gives the same bytes: the key in any form, and
# the signatures taken from a build signed with a time stamp.
foreach(form IN LISTS sign_forms)
  set_tests_properties(sign.${form} PROPERTIES FIXTURES_SETUP signed_${form})
endforeach()
foreach(pair IN ITEMS pem_plain=pem pkcs12=pem token=pem attach=timestamp)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 form)
  list(GET pair 1 same_as)
  add_test(NAME sign.${form}.same_bytes COMMAND bash -c [[cmp -- "$1/Ostrel.exe" "$2/Ostrel.exe" && cmp -- "$1/Ostrel.msi" "$2/Ostrel.msi"]]
    same_bytes "${signing}/${same_as}" "${signing}/${form}")
  set_tests_properties(sign.${form}.same_bytes PROPERTIES FIXTURES_REQUIRED "signed_${same_as};signed_${form}")
endforeach()
add_test(NAME sign.timestamp.after_expiry COMMAND bash "${PROJECT_SOURCE_DIR}/test/pe/check_expiry.sh"
  "${sign_keys}" "${signing}/timestamp" "${signing}/pem")
set_tests_properties(sign.timestamp.after_expiry PROPERTIES FIXTURES_REQUIRED "signed_pem;signed_timestamp")

set(signed_exe "${signing}/pem/Ostrel.exe")
add_test(NAME sign.pe_check COMMAND ${check_pe} "--exe=${signed_exe}" ${pe_texts} --signed)
add_test(NAME sign.wine COMMAND bash "${PROJECT_SOURCE_DIR}/test/wine/batch.sh" "${signed_exe}")
set_tests_properties(sign.pe_check PROPERTIES FIXTURES_REQUIRED signed_pem SKIP_RETURN_CODE 77)
set_tests_properties(sign.wine PROPERTIES FIXTURES_REQUIRED "signed_pem;wine" ENVIRONMENT "${wine_env}" RESOURCE_LOCK wineprefix)
