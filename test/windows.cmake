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

# The real backend and command, with GetLogicalDrives returning no drive and the last
# error access denied (5), or none (0).
set(wine_tests wine.drives wine.batch)
foreach(error IN ITEMS 5 0)
  add_executable(failed_query_${error} wine/failed_query.cpp)
  target_compile_definitions(failed_query_${error} PRIVATE LAST_ERROR=${error})
  target_link_libraries(failed_query_${error} PRIVATE ostrel_entry)
  add_test(NAME wine.failed_query_${error} COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/failed_query.sh"
    $<TARGET_FILE:failed_query_${error}> "${OSTREL_USAGE_FILE}" ${error})
  list(APPEND wine_tests wine.failed_query_${error})
endforeach()

set_tests_properties(wine.prefix wine.stop ${wine_tests} PROPERTIES ENVIRONMENT "${wine_env}" RESOURCE_LOCK wineprefix)

# Why there is an x64 program: where Wine has no 32-bit loader, as a Windows has no
# WoW64, it answers and the 32-bit one does not start. In a prefix of its own.
if(OSTREL_WINDOWS_ARCHITECTURE STREQUAL "x64")
  set(OSTREL_WIN32_PROGRAM "${PROJECT_SOURCE_DIR}/build/windows/Ostrel.exe" CACHE FILEPATH
    "The 32-bit Ostrel.exe that wine.no_wow64 shows refused where Wine has no 32-bit loader")
  add_test(NAME wine.no_wow64 COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/wine/no_wow64.sh" $<TARGET_FILE:ostrel>
    "${OSTREL_WIN32_PROGRAM}" "${OSTREL_USAGE_FILE}")
  set_tests_properties(wine.no_wow64 PROPERTIES SKIP_RETURN_CODE 77)
endif()
set_tests_properties(${wine_tests} PROPERTIES FIXTURES_REQUIRED wine)

set(check_pe ${package_python} "${CMAKE_CURRENT_SOURCE_DIR}/pe/check_pe.py" "--processor=${CMAKE_SYSTEM_PROCESSOR}")
set(pe_texts "--icon=${PROJECT_SOURCE_DIR}/resources/ostrel.ico" "--epoch=${OSTREL_SOURCE_DATE_EPOCH}"
  "--company=${OSTREL_COMPANY}" "--rights=${OSTREL_RIGHTS}" "--product=${OSTREL_PRODUCT}" "--version=${PROJECT_VERSION}")
add_test(NAME pe.check COMMAND ${check_pe} "--exe=$<TARGET_FILE:ostrel>" ${pe_texts}
  $<IF:$<BOOL:${OSTREL_SIGN_CERT}>,--signed,--unsigned>)
set_tests_properties(pe.check PROPERTIES SKIP_RETURN_CODE 77)

# The committed icon is the one its script draws.
add_test(NAME icon.draw COMMAND "${OSTREL_PYTHON}" "${PROJECT_SOURCE_DIR}/resources/draw_icon.py" drawn.ico)
add_test(NAME icon.committed COMMAND "${CMAKE_COMMAND}" -E compare_files drawn.ico "${PROJECT_SOURCE_DIR}/resources/ostrel.ico")
set_tests_properties(icon.draw PROPERTIES FIXTURES_SETUP icon)
set_tests_properties(icon.committed PROPERTIES FIXTURES_REQUIRED icon)
