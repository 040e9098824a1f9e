option(OSTREL_UNIT_TESTS "Build the GoogleTest unit tests, which link against the host's C++ library" ON)
option(OSTREL_RELEASE_TESTS "Test the binary and the packages as they ship: ELF hardening, lintian, rpmlint, installing" OFF)

if(OSTREL_UNIT_TESTS)
  find_package(GTest)
  if(NOT GTest_FOUND)
    include("${PROJECT_SOURCE_DIR}/cmake/setup_check.cmake")
    ostrel_missing(default GoogleTest)
  endif()
  include(GoogleTest)
  add_executable(unit_tests unit/command_test.cpp unit/mount_table_test.cpp)
  target_link_libraries(unit_tests PRIVATE ostrel_command ostrel_mount_table GTest::gtest_main)
  target_compile_definitions(unit_tests PRIVATE FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    USAGE_FILE="${OSTREL_USAGE_FILE}")
  # A loop in the code under test fails in seconds, not at the run's timeout.
  gtest_discover_tests(unit_tests PROPERTIES TIMEOUT 10)
endif()

foreach(script IN ITEMS usage drives no_proc no_memory bad_input mount_names)
  add_test(NAME cli.${script}
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/cli/${script}.sh" $<TARGET_FILE:ostrel> "${OSTREL_USAGE_FILE}")
  set_tests_properties(cli.${script} PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "OSTREL_EMULATOR=${emulator}")
endforeach()
add_test(NAME cli.no_memory_first_buffer
  COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/cli/no_memory.sh" $<TARGET_FILE:ostrel> "${OSTREL_USAGE_FILE}" first_buffer)
set_tests_properties(cli.no_memory_first_buffer PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "OSTREL_EMULATOR=${emulator}")

# The README's installs of a build by hand, by root and then by the tree's owner, on a
# native build of its own.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME install.after_root COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/package/install_build.sh"
    "${PROJECT_SOURCE_DIR}")
  set_tests_properties(install.after_root PROPERTIES SKIP_RETURN_CODE 77)
endif()

if(OSTREL_RELEASE_TESTS)
  add_test(NAME elf.check COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/elf/check_elf.sh" $<TARGET_FILE:ostrel>
    "${CMAKE_SYSTEM_PROCESSOR}" "${PROJECT_BINARY_DIR}/compile_commands.json")
endif()

if(OSTREL_RELEASE_TESTS AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  include("${PROJECT_SOURCE_DIR}/packaging/repository/tests.cmake")
endif()
