# The names that the tests share, and all that a format's tests.cmake
# (packaging/FORMAT/tests.cmake) takes from outside its own folder beside the build's
# settings and outputs (OSTREL_*, PROJECT_*, CMAKE_*, the program, and the CPACK_* that
# its package.cmake set):
#
#   package_file(VAR FORMAT)   VAR: the name of FORMAT's package in ${packages}, as the
#                              release table has it, the first file that its
#                              package.cmake declared with ostrel_release_file()
#   package_contents(FORMAT ENTRY=FILE...)
#                              FORMAT's package holds each ENTRY with FILE's bytes,
#                              which package.contents.NAME checks
#   failed_step_test(NAME GENERATOR LINE SETTING=VALUE...)
#                              NAME: the package step with those settings fails in
#                              GENERATOR's run with LINE and publishes nothing of it
#   requires_nothing_test(FORMAT)
#                              FORMAT.requires: the package of a static program
#                              (OSTREL_STATIC_PROGRAM) requires no other package
#   packages                   the packages folder, which the fixture "package" fills
#                              as the package step does
#   release_table              the release table, whose files package.sums finds in
#                              ${packages}, and nothing else
#   package_checks             test/package/, the checkers
#   package_python             runs a Python script with the module that the package
#                              scripts share on its path, package_python_path
#   emulator                   the command that runs a cross-built program, for
#                              OSTREL_EMULATOR; empty when the program runs here
#   openpgp_public_key         the public part of the build's OpenPGP key, which the
#                              fixture "openpgp_public_key" writes; empty when unsigned
#   OSTREL_SCHEMA_DIR          the published schemas that the manifests' tests check
#                              them by, the build's and the release's
#
# The platform's test file gives the formats that only it packs these too:
#
#   test/windows.cmake         wine_env, the environment of a test under Wine, which
#                              needs the fixture "wine" and the RESOURCE_LOCK
#                              wineprefix; check_pe, the PE checker, and pe_texts, its
#                              options that name what Ostrel.exe holds
set(packages "${CMAKE_CURRENT_BINARY_DIR}/packages")
set(OSTREL_SCHEMA_DIR "${PROJECT_SOURCE_DIR}/../shared/schemas" CACHE PATH
  "The published JSON schemas of winget's manifests (winget-1.10.0/) and Scoop's (scoop/)")
set(cpack_work "${CMAKE_CURRENT_BINARY_DIR}/cpack")
set(package_checks "${CMAKE_CURRENT_LIST_DIR}")
set(package_python_path "${PROJECT_SOURCE_DIR}/packaging/release")
set(package_python ${CPACK_OSTREL_PACKAGE_PYTHON})
# A cross-built program runs through its emulator, which the tests exec in its place.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
set(openpgp_public_key "")
if(OSTREL_OPENPGP_KEY)
  set(openpgp_public_key "${CMAKE_CURRENT_BINARY_DIR}/openpgp_public.asc")
endif()
set(release_table "${OSTREL_RELEASE_TABLE_FILE}")
include("${PROJECT_SOURCE_DIR}/packaging/release/table.cmake")

function(package_file var format)
  ostrel_table_names(names "${release_table}" format ${format})
  if(NOT names)
    message(FATAL_ERROR "No package of ${format}: its package.cmake declares it with ostrel_release_file()")
  endif()
  list(GET names 0 name)
  set(${var} "${name}" PARENT_SCOPE)
endfunction()

# package_kind(VAR FORMAT): VAR, the kind of FORMAT's package, as the table has it, by
# which the checkers tell how to read it.
function(package_kind var format)
  package_file(name ${format})
  ostrel_table_field(kind "${release_table}" "${name}" kind)
  set(${var} "${kind}" PARENT_SCOPE)
endfunction()

function(package_contents format)
  package_file(name ${format})
  package_kind(kind ${format})
  set_property(GLOBAL APPEND PROPERTY OSTREL_PACKAGE_CONTENTS "${name}")
  set_property(GLOBAL PROPERTY OSTREL_PACKAGE_CONTENTS_${name} ${kind} ${ARGN})
endfunction()

function(failed_step_test name generator line)
  add_test(NAME ${name} COMMAND bash "${package_checks}/check_failed_step.sh" "${PROJECT_BINARY_DIR}/CPackConfig.cmake"
    "${release_table}" ${generator} "${line}" ${ARGN})
endfunction()

function(requires_nothing_test format)
  if(OSTREL_STATIC_PROGRAM)
    package_file(package ${format})
    package_kind(kind ${format})
    add_test(NAME ${format}.requires COMMAND bash "${package_checks}/requires.sh" ${kind} "${packages}/${package}")
    set_tests_properties(${format}.requires PROPERTIES FIXTURES_REQUIRED package)
  endif()
endfunction()
