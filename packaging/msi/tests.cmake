# The MSI's files, and its tables as the package step wrote them, and those of one made
# from the same ZIP with texts that XML, wixl's variables and MSI's formatted text would
# each mangle; both installed, upgraded and removed by Wine's msiexec.
package_file(msi msi)
package_file(zip zip)
# msiextract lays out the 32-bit Program Files folder by its name, and the 64-bit one's
# folders at the top, as it knows no name for it.
set(msi_programs "Program Files/")
if(OSTREL_WINDOWS_ARCHITECTURE STREQUAL "x64")
  set(msi_programs "")
endif()
package_contents(msi
  "${msi_programs}Ostrel/Ostrel.exe=$<TARGET_FILE:ostrel>"
  "${msi_programs}Ostrel/LICENSE.txt=${PROJECT_SOURCE_DIR}/LICENSE")

set(missing "${CMAKE_CURRENT_BINARY_DIR}/missing/ostrel.ico")
failed_step_test(msi.failed_step ZIP
  "msi: the msi.py step, for ${msi}, failed: FileNotFoundError: [Errno 2] No such file or directory: '${missing}'"
  "CPACK_OSTREL_ICON=${missing}")

set(check_msi ${package_python} "${package_checks}/check_msi.py")
set(make_msi "${CMAKE_CURRENT_LIST_DIR}/msi.py")
# The maker's texts: MANUFACTURER NAME DESCRIPTION URL. The odd URL ends in a backslash,
# which would escape the separator after it in a list: it comes last in every command.
set(msi_texts "${OSTREL_COMPANY}" "${OSTREL_PRODUCT}" "${PROJECT_DESCRIPTION}" "${OSTREL_URL}")
set(odd_msi_texts [[The "Odd" & <Co> 100% [Manufacturer] $(env.HOME)]] [[Ostrel [ProductName] %PATH% \x $(var.Name) $$]]
  [=[A <b>c</b> & 'd' [\[]] , x=y]=] [[https://example.org/%41?a="1"&b=[2]\]])
# msi_options(VAR EPOCH MANUFACTURER NAME DESCRIPTION URL): in VAR, the options that
# msi.py makes an MSI of this version and UpgradeCode with, and check_msi.py checks it
# against: the committed icon, times at EPOCH and those texts.
function(msi_options var epoch manufacturer name description url)
  set(${var} "--platform=${OSTREL_WINDOWS_ARCHITECTURE}" "--icon=${PROJECT_SOURCE_DIR}/resources/ostrel.ico"
    "--version=${PROJECT_VERSION}" "--release=${OSTREL_PACKAGE_RELEASE}"
    "--upgrade-code=${OSTREL_UPGRADE_CODE}" "--epoch=${epoch}" "--manufacturer=${manufacturer}" "--name=${name}"
    "--description=${description}" "--url=${url}" PARENT_SCOPE)
endfunction()
msi_options(package_msi_options "${OSTREL_SOURCE_DATE_EPOCH}" ${msi_texts})
msi_options(odd_msi_options 86400 ${odd_msi_texts})
add_test(NAME msi.tables COMMAND ${check_msi} "--msi=${packages}/${msi}" ${package_msi_options})
add_test(NAME msi.odd_make COMMAND ${package_python} "${make_msi}" --out=odd.msi "--zip=${packages}/${zip}"
  ${odd_msi_options})
add_test(NAME msi.odd_tables COMMAND ${check_msi} --msi=odd.msi ${odd_msi_options})
set_tests_properties(msi.tables msi.odd_make PROPERTIES FIXTURES_REQUIRED package)
set_tests_properties(msi.odd_make PROPERTIES FIXTURES_SETUP odd_msi)
set_tests_properties(msi.odd_tables PROPERTIES FIXTURES_REQUIRED odd_msi)

# Installed, upgraded and removed by Wine's msiexec, in a prefix of the test's own.
set(wine_msi bash "${PROJECT_SOURCE_DIR}/test/wine/msi.sh")
set(msi_build "${OSTREL_WINDOWS_ARCHITECTURE}" "${PROJECT_VERSION}" "${OSTREL_PACKAGE_RELEASE}" $<TARGET_FILE:ostrel>
  "${make_msi}" "${packages}/${zip}")
add_test(NAME wine.msi COMMAND ${wine_msi} "${packages}/${msi}" ${msi_build}
  "${PROJECT_SOURCE_DIR}/resources/ostrel.ico" "${OSTREL_UPGRADE_CODE}" "${OSTREL_SOURCE_DATE_EPOCH}" ${msi_texts})
add_test(NAME wine.msi_odd_texts COMMAND ${wine_msi} odd.msi ${msi_build}
  "${PROJECT_SOURCE_DIR}/resources/ostrel.ico" "${OSTREL_UPGRADE_CODE}" 86400 ${odd_msi_texts})
set_tests_properties(wine.msi wine.msi_odd_texts PROPERTIES FIXTURES_REQUIRED package
  ENVIRONMENT "WINEDEBUG=-all;PYTHONPATH=${package_python_path}")
set_tests_properties(wine.msi_odd_texts PROPERTIES FIXTURES_REQUIRED "package;odd_msi")
