# Ostrel.exe under Wine: one prefix for the run, made first, shared one test at a time.

# Wine 10 writes an error to stderr, where the program's own output is checked, when
# there is no XDG_RUNTIME_DIR, as under CI: the tests give it one.
set(wine_env "WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wineprefix" WINEDEBUG=-all
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
add_test(NAME wine.prefix COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/prefix.sh")
add_test(NAME wine.stop COMMAND wineserver -w)
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)

add_test(NAME wine.drives COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/drives.sh" $<TARGET_FILE:ostrel>
  "${OSTREL_USAGE_FILE}")
add_test(NAME wine.batch COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/batch.sh" $<TARGET_FILE:ostrel>)

# The real backend and command, with GetLogicalDrives failing as access denied.
add_executable(failed_query wine/failed_query.cpp)
target_link_libraries(failed_query PRIVATE ostrel_entry)
add_test(NAME wine.failed_query COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/failed_query.sh" $<TARGET_FILE:failed_query>)

set_tests_properties(wine.prefix wine.stop wine.drives wine.batch wine.failed_query PROPERTIES
  ENVIRONMENT "${wine_env}" RESOURCE_LOCK wineprefix)
set_tests_properties(wine.drives wine.batch wine.failed_query PROPERTIES FIXTURES_REQUIRED wine)

set(check_pe "${OSTREL_PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/pe/check_pe.py")
set(pe_texts "${PROJECT_SOURCE_DIR}/resources/ostrel.ico" "${OSTREL_SOURCE_DATE_EPOCH}" "${OSTREL_COMPANY}"
  "${OSTREL_RIGHTS}" "${OSTREL_PRODUCT}")
add_test(NAME pe.check COMMAND ${check_pe} $<TARGET_FILE:ostrel> ${pe_texts} $<IF:$<BOOL:${OSTREL_SIGN_CERT}>,signed,unsigned>)

# Signing as the build signs, with a throwaway certificate: the signature verifies, the
# program stays a good one and runs, and signing twice gives the same bytes.
set(signed "${CMAKE_CURRENT_BINARY_DIR}/signed")
add_test(NAME sign.copies COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/pe/sign_copies.sh" $<TARGET_FILE:ostrel> "${signed}"
  "${OSTREL_PRODUCT}" "${OSTREL_URL}" "${OSTREL_SOURCE_DATE_EPOCH}" "${PROJECT_SOURCE_DIR}/packaging/sign.cmake")
add_test(NAME sign.verify COMMAND osslsigncode verify -CAfile "${signed}/ca.pem" -in "${signed}/first.exe")
add_test(NAME sign.same_bytes COMMAND "${CMAKE_COMMAND}" -E compare_files "${signed}/first.exe" "${signed}/second.exe")
add_test(NAME sign.pe_check COMMAND ${check_pe} "${signed}/first.exe" ${pe_texts} signed)
add_test(NAME sign.wine COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/batch.sh" "${signed}/first.exe")
set_tests_properties(sign.copies PROPERTIES FIXTURES_SETUP signed)
set_tests_properties(sign.verify sign.same_bytes sign.pe_check sign.wine PROPERTIES FIXTURES_REQUIRED signed)
set_tests_properties(sign.wine PROPERTIES FIXTURES_REQUIRED "signed;wine" ENVIRONMENT "${wine_env}" RESOURCE_LOCK wineprefix)
set_tests_properties(pe.check sign.pe_check PROPERTIES SKIP_RETURN_CODE 77)

set(zip "${OSTREL_PACKAGE_NAME}.zip")
set(msi "${OSTREL_PACKAGE_NAME}.msi")
set(package_names "${zip}" "${msi}")
set(published_files ostrel.json "winget/${OSTREL_WINGET_ID}.yaml" "winget/${OSTREL_WINGET_ID}.installer.yaml"
  "winget/${OSTREL_WINGET_ID}.locale.en-US.yaml")
set(package_files_${zip}
  "${OSTREL_PACKAGE_NAME}/Ostrel.exe=$<TARGET_FILE:ostrel>"
  "${OSTREL_PACKAGE_NAME}/README.md=${PROJECT_SOURCE_DIR}/README.md"
  "${OSTREL_PACKAGE_NAME}/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")
set(package_files_${msi}
  "Program Files/Ostrel/Ostrel.exe=$<TARGET_FILE:ostrel>"
  "Program Files/Ostrel/LICENSE.txt=${PROJECT_SOURCE_DIR}/LICENSE")

# The manifests beside the ZIP, and others that the same step writes with texts full of
# quotes, '%', colons and backslashes, which must come out as they went in.
set(OSTREL_SCHEMA_DIR "${PROJECT_SOURCE_DIR}/../shared/schemas" CACHE PATH
  "The published JSON schemas of winget's manifests (winget-1.10.0/) and Scoop's (scoop/)")
set(check_manifests "${OSTREL_PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/package/check_manifests.py")
set(odd "${CMAKE_CURRENT_BINARY_DIR}/odd_manifests")
set(odd_texts [[https://example.org/100%/a:b]] [[Odd.Ostrel]] [[Ostrel "q" 100% C:\x: 'y' # z]]
  [[Ostrel: %s \n]] [[a: b # %d "c"]] [[https://example.org/%41?a="1"\]])
add_test(NAME manifests.odd_make COMMAND "${OSTREL_PYTHON}" "${PROJECT_SOURCE_DIR}/packaging/manifests.py"
  "${packages}/${zip}" "${packages}/${msi}" "${odd}" "${PROJECT_VERSION}" ${odd_texts})
set_tests_properties(manifests.odd_make PROPERTIES FIXTURES_REQUIRED package FIXTURES_SETUP odd_manifests)

# manifest_tests(PREFIX DIR URL ID PUBLISHER NAME DESCRIPTION HOMEPAGE): the manifests in
# DIR name the ZIP and the MSI and hold those texts, and the published schemas take them.
function(manifest_tests prefix dir)
  list(GET ARGN 1 id)
  add_test(NAME manifests.${prefix}contents
    COMMAND ${check_manifests} contents "${dir}" "${packages}/${zip}" "${packages}/${msi}" ${ARGN})
  add_test(NAME manifests.${prefix}schemas COMMAND ${check_manifests} schemas "${dir}" "${id}" "${OSTREL_SCHEMA_DIR}")
  set_tests_properties(manifests.${prefix}contents manifests.${prefix}schemas PROPERTIES
    FIXTURES_REQUIRED package SKIP_RETURN_CODE 77)
endfunction()
manifest_tests("" "${packages}" "${OSTREL_DOWNLOAD_URL}" "${OSTREL_WINGET_ID}" "${OSTREL_COMPANY}" "${OSTREL_PRODUCT}"
  "${PROJECT_DESCRIPTION}" "${OSTREL_URL}")
manifest_tests(odd_ "${odd}" ${odd_texts})
set_tests_properties(manifests.odd_contents manifests.odd_schemas PROPERTIES FIXTURES_REQUIRED "package;odd_manifests")

# The MSI's tables as the package step wrote them, and those of one made from the same
# ZIP with texts that XML, wixl's variables and MSI's formatted text would each mangle.
set(check_msi "${OSTREL_PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/package/check_msi.py")
set(make_msi "${PROJECT_SOURCE_DIR}/packaging/msi.py")
set(msi_texts "${OSTREL_COMPANY}" "${OSTREL_PRODUCT}" "${PROJECT_DESCRIPTION}" "${OSTREL_URL}")
set(odd_msi_texts [[The "Odd" & <Co> 100% [Manufacturer] $(env.HOME)]] [[Ostrel [ProductName] %PATH% \x $(var.Name) $$]]
  [=[A <b>c</b> & 'd' [\[]] , x=y]=] [[https://example.org/%41?a="1"&b=[2]\]])
add_test(NAME msi.tables COMMAND ${check_msi} "${packages}/${msi}" "${PROJECT_SOURCE_DIR}/resources/ostrel.ico"
  "${PROJECT_VERSION}" "${OSTREL_SOURCE_DATE_EPOCH}" "${OSTREL_UPGRADE_CODE}" ${msi_texts})
add_test(NAME msi.odd_make COMMAND "${OSTREL_PYTHON}" "${make_msi}" odd.msi "${packages}/${zip}"
  "${PROJECT_SOURCE_DIR}/resources/ostrel.ico" "${PROJECT_VERSION}" "${OSTREL_UPGRADE_CODE}" 86400 ${odd_msi_texts})
add_test(NAME msi.odd_tables COMMAND ${check_msi} odd.msi "${PROJECT_SOURCE_DIR}/resources/ostrel.ico"
  "${PROJECT_VERSION}" 86400 "${OSTREL_UPGRADE_CODE}" ${odd_msi_texts})
set_tests_properties(msi.tables msi.odd_make PROPERTIES FIXTURES_REQUIRED package)
set_tests_properties(msi.odd_make PROPERTIES FIXTURES_SETUP odd_msi)
set_tests_properties(msi.odd_tables PROPERTIES FIXTURES_REQUIRED odd_msi)

# Installed, upgraded and removed by Wine's msiexec, in a prefix of the test's own.
add_test(NAME wine.msi COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/msi.sh" "${packages}/${msi}"
  $<TARGET_FILE:ostrel> "${make_msi}" "${packages}/${zip}" "${PROJECT_SOURCE_DIR}/resources/ostrel.ico"
  "${OSTREL_UPGRADE_CODE}" "${OSTREL_SOURCE_DATE_EPOCH}" ${msi_texts})
add_test(NAME wine.msi_odd_texts COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/msi.sh" odd.msi
  $<TARGET_FILE:ostrel> "${make_msi}" "${packages}/${zip}" "${PROJECT_SOURCE_DIR}/resources/ostrel.ico"
  "${OSTREL_UPGRADE_CODE}" 86400 ${odd_msi_texts})
set_tests_properties(wine.msi wine.msi_odd_texts PROPERTIES FIXTURES_REQUIRED package ENVIRONMENT WINEDEBUG=-all)
set_tests_properties(wine.msi_odd_texts PROPERTIES FIXTURES_REQUIRED "package;odd_msi")

# An MSI signed twice as the package step signs it: it verifies, and the bytes agree.
set(signed_msi "${CMAKE_CURRENT_BINARY_DIR}/signed_msi")
add_test(NAME sign.msi_copies COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/pe/sign_copies.sh" "${packages}/${msi}"
  "${signed_msi}" "${OSTREL_PRODUCT}" "${OSTREL_URL}" "${OSTREL_SOURCE_DATE_EPOCH}" "${PROJECT_SOURCE_DIR}/packaging/sign.cmake")
add_test(NAME sign.msi_verify COMMAND osslsigncode verify -CAfile "${signed_msi}/ca.pem" -in "${signed_msi}/first.msi")
add_test(NAME sign.msi_same_bytes COMMAND "${CMAKE_COMMAND}" -E compare_files "${signed_msi}/first.msi" "${signed_msi}/second.msi")
set_tests_properties(sign.msi_copies PROPERTIES FIXTURES_REQUIRED package FIXTURES_SETUP signed_msi)
set_tests_properties(sign.msi_verify sign.msi_same_bytes PROPERTIES FIXTURES_REQUIRED signed_msi)

# The committed icon is the one its script draws.
add_test(NAME icon.draw COMMAND "${OSTREL_PYTHON}" "${PROJECT_SOURCE_DIR}/resources/draw_icon.py" drawn.ico)
add_test(NAME icon.committed COMMAND "${CMAKE_COMMAND}" -E compare_files drawn.ico "${PROJECT_SOURCE_DIR}/resources/ostrel.ico")
set_tests_properties(icon.draw PROPERTIES FIXTURES_SETUP icon)
set_tests_properties(icon.committed PROPERTIES FIXTURES_REQUIRED icon)
