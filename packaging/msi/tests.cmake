# The MSI's files, and its tables as the package step wrote them, and those of one made
# from the same ZIP with texts that XML, wixl's variables and MSI's formatted text would
# each mangle; both installed, upgraded and removed by Wine's msiexec.
set(msi "${OSTREL_PACKAGE_NAME}.msi")
list(APPEND package_names "${msi}")
set(package_files_${msi}
  "Program Files/Ostrel/Ostrel.exe=$<TARGET_FILE:ostrel>"
  "Program Files/Ostrel/LICENSE.txt=${PROJECT_SOURCE_DIR}/LICENSE")

set(check_msi "${OSTREL_PYTHON}" -B "${package_checks}/check_msi.py")
set(make_msi "${CMAKE_CURRENT_LIST_DIR}/msi.py")
set(msi_texts "${OSTREL_COMPANY}" "${OSTREL_PRODUCT}" "${PROJECT_DESCRIPTION}" "${OSTREL_URL}")
set(odd_msi_texts [[The "Odd" & <Co> 100% [Manufacturer] $(env.HOME)]] [[Ostrel [ProductName] %PATH% \x $(var.Name) $$]]
  [=[A <b>c</b> & 'd' [\[]] , x=y]=] [[https://example.org/%41?a="1"&b=[2]\]])
add_test(NAME msi.tables COMMAND ${check_msi} "${packages}/${msi}" "${PROJECT_SOURCE_DIR}/resources/ostrel.ico"
  "${PROJECT_VERSION}" "${OSTREL_SOURCE_DATE_EPOCH}" "${OSTREL_UPGRADE_CODE}" ${msi_texts})
add_test(NAME msi.odd_make COMMAND "${OSTREL_PYTHON}" -B "${make_msi}" odd.msi "${packages}/${zip}"
  "${PROJECT_SOURCE_DIR}/resources/ostrel.ico" "${PROJECT_VERSION}" "${OSTREL_UPGRADE_CODE}" 86400 ${odd_msi_texts})
add_test(NAME msi.odd_tables COMMAND ${check_msi} odd.msi "${PROJECT_SOURCE_DIR}/resources/ostrel.ico"
  "${PROJECT_VERSION}" 86400 "${OSTREL_UPGRADE_CODE}" ${odd_msi_texts})
set_tests_properties(msi.tables msi.odd_make PROPERTIES FIXTURES_REQUIRED package)
set_tests_properties(msi.odd_make PROPERTIES FIXTURES_SETUP odd_msi)
set_tests_properties(msi.odd_tables PROPERTIES FIXTURES_REQUIRED odd_msi)

# Installed, upgraded and removed by Wine's msiexec, in a prefix of the test's own.
set(wine_msi bash "${PROJECT_SOURCE_DIR}/test/wine/msi.sh")
add_test(NAME wine.msi COMMAND ${wine_msi} "${packages}/${msi}" "${PROJECT_VERSION}" $<TARGET_FILE:ostrel> "${make_msi}" "${packages}/${zip}"
  "${PROJECT_SOURCE_DIR}/resources/ostrel.ico" "${OSTREL_UPGRADE_CODE}" "${OSTREL_SOURCE_DATE_EPOCH}" ${msi_texts})
add_test(NAME wine.msi_odd_texts COMMAND ${wine_msi} odd.msi "${PROJECT_VERSION}" $<TARGET_FILE:ostrel> "${make_msi}" "${packages}/${zip}"
  "${PROJECT_SOURCE_DIR}/resources/ostrel.ico" "${OSTREL_UPGRADE_CODE}" 86400 ${odd_msi_texts})
set_tests_properties(wine.msi wine.msi_odd_texts PROPERTIES FIXTURES_REQUIRED package ENVIRONMENT WINEDEBUG=-all)
set_tests_properties(wine.msi_odd_texts PROPERTIES FIXTURES_REQUIRED "package;odd_msi")
