find_package(GTest REQUIRED)
include(GoogleTest)

add_executable(unit_tests unit/command_test.cpp unit/mount_table_test.cpp)
target_link_libraries(unit_tests PRIVATE ostrel_core GTest::gtest_main)
target_compile_definitions(unit_tests PRIVATE FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
gtest_discover_tests(unit_tests)

add_test(NAME cli.usage COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/cli/usage.sh" $<TARGET_FILE:ostrel> usage.txt)
foreach(script IN ITEMS drives no_proc bad_input mount_names)
  add_test(NAME cli.${script} COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/cli/${script}.sh" $<TARGET_FILE:ostrel>)
  set_tests_properties(cli.${script} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()

set(package_extension tar.gz)
set(package_files
  "bin/ostrel=$<TARGET_FILE:ostrel>"
  "share/man/man1/ostrel.1=${PROJECT_SOURCE_DIR}/doc/ostrel.1"
  "share/doc/Ostrel/README.md=${PROJECT_SOURCE_DIR}/README.md")
