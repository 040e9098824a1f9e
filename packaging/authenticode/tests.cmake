# Signing as the build signs, with a throwaway certificate: the signature verifies, the
# program stays a good one and runs, and signing twice gives the same bytes; the MSI,
# signed as the package step signs it, verifies and gives the same bytes too.
set(sign_copies bash "${PROJECT_SOURCE_DIR}/test/pe/sign_copies.sh")
set(sign_texts "${OSTREL_PRODUCT}" "${OSTREL_URL}" "${OSTREL_SOURCE_DATE_EPOCH}" "${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
set(signed "${CMAKE_CURRENT_BINARY_DIR}/signed")
add_test(NAME sign.copies COMMAND ${sign_copies} $<TARGET_FILE:ostrel> "${signed}" ${sign_texts})
add_test(NAME sign.verify COMMAND osslsigncode verify -CAfile "${signed}/ca.pem" -in "${signed}/first.exe")
add_test(NAME sign.same_bytes COMMAND "${CMAKE_COMMAND}" -E compare_files "${signed}/first.exe" "${signed}/second.exe")
add_test(NAME sign.pe_check COMMAND ${check_pe} "--exe=${signed}/first.exe" ${pe_texts} --signed)
add_test(NAME sign.wine COMMAND bash "${PROJECT_SOURCE_DIR}/test/wine/batch.sh" "${signed}/first.exe")
set_tests_properties(sign.copies PROPERTIES FIXTURES_SETUP signed)
set_tests_properties(sign.verify sign.same_bytes sign.pe_check sign.wine PROPERTIES FIXTURES_REQUIRED signed)
set_tests_properties(sign.wine PROPERTIES FIXTURES_REQUIRED "signed;wine" ENVIRONMENT "${wine_env}" RESOURCE_LOCK wineprefix)
set_tests_properties(sign.pe_check PROPERTIES SKIP_RETURN_CODE 77)

set(signed_msi "${CMAKE_CURRENT_BINARY_DIR}/signed_msi")
add_test(NAME sign.msi_copies COMMAND ${sign_copies} "${packages}/${msi}" "${signed_msi}" ${sign_texts})
add_test(NAME sign.msi_verify COMMAND osslsigncode verify -CAfile "${signed_msi}/ca.pem" -in "${signed_msi}/first.msi")
add_test(NAME sign.msi_same_bytes COMMAND "${CMAKE_COMMAND}" -E compare_files "${signed_msi}/first.msi" "${signed_msi}/second.msi")
set_tests_properties(sign.msi_copies PROPERTIES FIXTURES_REQUIRED package FIXTURES_SETUP signed_msi)
set_tests_properties(sign.msi_verify sign.msi_same_bytes PROPERTIES FIXTURES_REQUIRED signed_msi)
