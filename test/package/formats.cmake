# The names that the tests share, and all that a format's tests.cmake
# (packaging/FORMAT/tests.cmake) takes from outside its own folder beside the build's
# settings and outputs (OSTREL_*, PROJECT_*, CMAKE_*, the program, and the CPACK_* that
# its package.cmake set):
#
#   package_file(VAR FORMAT)   VAR: the name of FORMAT's package in ${packages}, as its
#                              package.cmake named it with ostrel_package_file()
#   package_contents(FORMAT ENTRY=FILE...)
#                              FORMAT's package holds each ENTRY with FILE's bytes,
#                              which package.contents.NAME checks, and SHA256SUMS lists
#                              it (package.sums)
#   requires_nothing_test(FORMAT)
#                              FORMAT.requires: the package of a static program
#                              (OSTREL_STATIC_PROGRAM) requires no other package
#   packages                   the packages folder, which the fixture "package" fills
#                              as the package step does
#   published_files            what the release publishes there beside the packages,
#                              which a format appends to and package.sums checks
#   summed_files               what the release publishes there beside the packages
#                              and SHA256SUMS lists too, which package.sums checks
#   package_checks             test/package/, the checkers
#   package_python             runs a Python script with the module that the package
#                              scripts share on its path, package_python_path
#   emulator                   the command that runs a cross-built program, for
#                              OSTREL_EMULATOR; empty when the program runs here
#   openpgp_public_key         the public part of the build's OpenPGP key, which the
#                              fixture "openpgp_public_key" writes; empty when unsigned
#
# The platform's test file gives the formats that only it packs these too:
#
#   test/windows.cmake         wine_env, the environment of a test under Wine, which
#                              needs the fixture "wine" and the RESOURCE_LOCK
#                              wineprefix; check_pe, the PE checker, and pe_texts, its
#                              options that name what Ostrel.exe holds
option(OSTREL_RELEASE_TESTS "Test the program and the packages as they ship, with the tools that check them: ELF hardening, lintian, rpmlint, installing, the bill of materials' schema" OFF)
set(packages "${CMAKE_CURRENT_BINARY_DIR}/packages")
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
set(package_names "")
set(published_files "")
set(summed_files "")

function(package_file var format)
  if(NOT DEFINED CPACK_OSTREL_PACKAGE_FILE_${format})
    message(FATAL_ERROR "No package of ${format}: its package.cmake names it with ostrel_package_file()")
  endif()
  set(${var} "${CPACK_OSTREL_PACKAGE_FILE_${format}}" PARENT_SCOPE)
endfunction()

function(package_contents format)
  package_file(name ${format})
  set(package_names ${package_names} "${name}" PARENT_SCOPE)
  set(package_files_${name} ${ARGN} PARENT_SCOPE)
endfunction()

function(requires_nothing_test format)
  if(OSTREL_STATIC_PROGRAM)
    package_file(package ${format})
    add_test(NAME ${format}.requires COMMAND bash "${package_checks}/requires.sh" "${packages}/${package}")
    set_tests_properties(${format}.requires PROPERTIES FIXTURES_REQUIRED package)
  endif()
endfunction()
