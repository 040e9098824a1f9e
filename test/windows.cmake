# Ostrel.exe under Wine: one prefix for the run, made first, shared one test at a time.

set(wine_env "WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wineprefix" WINEDEBUG=-all)
add_test(NAME wine.prefix COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/prefix.sh")
add_test(NAME wine.stop COMMAND wineserver -w)
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)

add_test(NAME wine.drives COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/drives.sh" $<TARGET_FILE:ostrel>
  "${OSTREL_USAGE_FILE}")
add_test(NAME wine.batch COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/batch.sh" $<TARGET_FILE:ostrel>)
set_tests_properties(wine.prefix wine.stop wine.drives wine.batch PROPERTIES
  ENVIRONMENT "${wine_env}" RESOURCE_LOCK wineprefix)
set_tests_properties(wine.drives wine.batch PROPERTIES FIXTURES_REQUIRED wine)

add_test(NAME pe.check COMMAND "${OSTREL_PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/pe/check_pe.py" $<TARGET_FILE:ostrel>
  "${PROJECT_SOURCE_DIR}/resources/ostrel.ico" "${OSTREL_SOURCE_DATE_EPOCH}" "${OSTREL_COMPANY}" "${OSTREL_RIGHTS}"
  "${OSTREL_PRODUCT}")
set_tests_properties(pe.check PROPERTIES SKIP_RETURN_CODE 77)

set(zip "${OSTREL_PACKAGE_NAME}.zip")
set(package_names "${zip}")
set(package_files_${zip}
  "${OSTREL_PACKAGE_NAME}/Ostrel.exe=$<TARGET_FILE:ostrel>"
  "${OSTREL_PACKAGE_NAME}/README.md=${PROJECT_SOURCE_DIR}/README.md"
  "${OSTREL_PACKAGE_NAME}/LICENSE=${PROJECT_SOURCE_DIR}/LICENSE")

# The committed icon is the one its script draws.
add_test(NAME icon.draw COMMAND "${OSTREL_PYTHON}" "${PROJECT_SOURCE_DIR}/resources/draw_icon.py" drawn.ico)
add_test(NAME icon.committed COMMAND "${CMAKE_COMMAND}" -E compare_files drawn.ico "${PROJECT_SOURCE_DIR}/resources/ostrel.ico")
set_tests_properties(icon.draw PROPERTIES FIXTURES_SETUP icon)
set_tests_properties(icon.committed PROPERTIES FIXTURES_REQUIRED icon)
