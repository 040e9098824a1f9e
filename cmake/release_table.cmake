# The release table: every file of a preset's packages folder, each declared once, where
# its format is, with ostrel_release_file(). ostrel_write_release_table() writes them as
# one table, release.tsv, which the package step publishes and SHA256SUMS lists, and
# which every later stage reads: the cpack steps (packaging/release/table.cmake), the
# package tests, make-release, make-repository and the rebuild check. Its columns,
# tab-separated, after a header line that names them:
#   name       the file's path in the packages folder
#   kind       what the file is: the format's package kind (tgz, deb, rpm, arch, zip,
#              msi: ostrel_package_kinds), a manifest (scoop, winget), sbom (the bill
#              of materials), table, sums or signature; source and provenance, the
#              release's source archive and provenance
#   format     the folder under packaging/ that declares it; release for the table,
#              SHA256SUMS and its signature, and the files that make-release writes
#              (OWN_FILES in packaging/release/release_tools/release.py)
#   generator  the cpack generator in whose run the file is made; * for every run's
#   after      the file that it is made from or after, - for a generator's own package
#   signature  how it is signed: none; detached or armored, NAME.sig or NAME.asc beside
#              it, which has a row of its own; rpm, rpmsign's own, in place;
#              authenticode, in place
#   summed     yes when SHA256SUMS lists it: every file but SHA256SUMS and its signature
#   version    the version, and release, the package release, that it belongs to
set(OSTREL_RELEASE_COLUMNS name kind format generator after signature summed version release)
set(OSTREL_RELEASE_TABLE release.tsv)

include("${PROJECT_SOURCE_DIR}/packaging/release/table.cmake")

# ostrel_release_row(VAR NAME): in VAR, the row declared for NAME as a list of its
# columns; empty when there is none.
function(ostrel_release_row var name)
  get_property(rows GLOBAL PROPERTY OSTREL_RELEASE_ROWS)
  set(${var} "" PARENT_SCOPE)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 0 declared)
    if(declared STREQUAL name)
      set(${var} "${fields}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# ostrel_release_package(VAR FORMAT): in VAR, the name of FORMAT's package, the first
# file that it declared.
function(ostrel_release_package var format)
  get_property(rows GLOBAL PROPERTY OSTREL_RELEASE_ROWS)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 2 declared)
    if(declared STREQUAL format)
      list(GET fields 0 name)
      set(${var} "${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "No package of ${format}: OSTREL_PACKAGE_FORMATS lists no ${format} before this, or its package.cmake declares none with ostrel_release_file()")
endfunction()

# ostrel_release_last_package(VAR): in VAR, the last package (a file of one of the
# ostrel_package_kinds) that the formats declared so far make in the run of the last
# generator of CPACK_GENERATOR, the last package that the package step makes.
function(ostrel_release_last_package var)
  list(GET CPACK_GENERATOR -1 last)
  string(REPLACE "|" ";" kinds "${ostrel_package_kinds}")
  set(${var} "")
  get_property(rows GLOBAL PROPERTY OSTREL_RELEASE_ROWS)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 1 kind)
    list(GET fields 3 generator)
    if(kind IN_LIST kinds AND generator STREQUAL last)
      list(GET fields 0 ${var})
    endif()
  endforeach()
  if(NOT ${var})
    message(FATAL_ERROR "No package of ${last}'s run: OSTREL_PACKAGE_FORMATS lists none before this")
  endif()
  set(${var} "${${var}}" PARENT_SCOPE)
endfunction()

# ostrel_release_add(NAME KIND FORMAT GENERATOR AFTER SIGNATURE SUMMED): one row more.
function(ostrel_release_add name)
  ostrel_release_row(known "${name}")
  if(known)
    list(GET known 2 by)
    message(FATAL_ERROR "${ARGV2} declares ${name}, which ${by} declares already")
  endif()
  list(JOIN ARGV "\t" row)
  set_property(GLOBAL APPEND PROPERTY OSTREL_RELEASE_ROWS "${row}\t${PROJECT_VERSION}\t${OSTREL_PACKAGE_RELEASE}")
endfunction()

# ostrel_release_file(FORMAT NAME KIND KIND (GENERATOR GENERATOR | AFTER FILE)
#                     [SIGNATURE HOW] [SETTING CPACK_SETTING]):
# FORMAT publishes NAME, of KIND, made by cpack's GENERATOR or by FORMAT's own step after
# FILE, in FILE's generator's run, signed as HOW says (none unless given). The first file
# that a format declares is its package, which the tests' package_file() names. Where
# cpack's generator names the file by a setting of its own, CPACK_SETTING is set to NAME.
# The formats' order in OSTREL_PACKAGE_FORMATS is checked here, as they declare: a file
# follows one that a format before it declares, once that is signed where its signer
# signs it in place, and a signer comes after every file that it signs.
function(ostrel_release_file format name)
  cmake_parse_arguments(PARSE_ARGV 2 file "" "KIND;GENERATOR;AFTER;SIGNATURE;SETTING" "")
  set(signature none)
  if(file_SIGNATURE)
    set(signature "${file_SIGNATURE}")
  endif()
  get_property(signers GLOBAL PROPERTY OSTREL_RELEASE_SIGNERS)
  if(NOT signature STREQUAL "none")
    if(NOT DEFINED ostrel_signer_${signature})
      message(FATAL_ERROR "${format}'s ${name}: no signature ${signature} (none, detached, armored, rpm, authenticode)")
    endif()
    if("${ostrel_signer_${signature}}" IN_LIST signers)
      message(FATAL_ERROR "${format}'s ${name} is signed by ${ostrel_signer_${signature}}, which OSTREL_PACKAGE_FORMATS lists before ${format}")
    endif()
  endif()
  set(after -)
  set(generator "${file_GENERATOR}")
  if(file_AFTER)
    set(after "${file_AFTER}")
    ostrel_release_row(leader "${after}")
    if(NOT leader)
      message(FATAL_ERROR "${format}'s ${name} follows ${after}, which no format before ${format} in OSTREL_PACKAGE_FORMATS declares")
    endif()
    list(GET leader 3 generator)
    list(GET leader 5 leader_signature)
    set(leader_signer "${ostrel_signer_${leader_signature}}")
    if(leader_signature MATCHES "^(rpm|authenticode)$" AND NOT leader_signer IN_LIST signers)
      message(FATAL_ERROR "${format}'s ${name} follows ${after}, which ${leader_signer} signs in place: OSTREL_PACKAGE_FORMATS lists ${leader_signer} before ${format}")
    endif()
  endif()
  if(NOT file_KIND OR NOT generator)
    message(FATAL_ERROR "${format}'s ${name}: ostrel_release_file() takes its KIND, and its GENERATOR or the file it comes AFTER")
  endif()
  ostrel_release_add("${name}" "${file_KIND}" "${format}" "${generator}" "${after}" "${signature}" yes)
  if(file_SETTING)
    set(${file_SETTING} "${name}" PARENT_SCOPE)
  endif()
endfunction()

# ostrel_release_signer(FORMAT SETTING): FORMAT signs the files that the formats before
# it declared signed by it, when the package step's CPACK_OSTREL_* SETTING, its key, is
# not empty; without it they are unsigned, and the table written for the step says so.
function(ostrel_release_signer format setting)
  set_property(GLOBAL APPEND PROPERTY OSTREL_RELEASE_SIGNERS "${format}")
  set_property(GLOBAL APPEND PROPERTY OSTREL_RELEASE_SIGNER_SETTINGS "${format}=${setting}")
endfunction()

# ostrel_write_release_table(PATH): the release's own files, the table and SHA256SUMS,
# after the formats' files, in CPACK_OSTREL_RELEASE_ROWS, from which generator.cmake
# writes the table for each run of the package step with its keys
# (packaging/release/table.cmake), and the table at PATH as this build's keys sign it,
# for the tests. Every signature that a row asks for has its signer among the formats.
function(ostrel_write_release_table path)
  ostrel_release_add("${OSTREL_RELEASE_TABLE}" table release * - none yes)
  ostrel_release_add(SHA256SUMS sums release * - armored no)
  get_property(rows GLOBAL PROPERTY OSTREL_RELEASE_ROWS)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 5 signature)
    if(NOT signature STREQUAL "none" AND NOT "${ostrel_signer_${signature}}" IN_LIST OSTREL_PACKAGE_FORMATS)
      list(GET fields 0 name)
      list(GET fields 2 format)
      message(FATAL_ERROR "${format}'s ${name} is signed by ${ostrel_signer_${signature}}, which OSTREL_PACKAGE_FORMATS lacks")
    endif()
  endforeach()
  list(JOIN OSTREL_RELEASE_COLUMNS "\t" header)
  set(CPACK_OSTREL_RELEASE_ROWS "${header}" ${rows})
  get_property(CPACK_OSTREL_RELEASE_SIGNERS GLOBAL PROPERTY OSTREL_RELEASE_SIGNER_SETTINGS)
  ostrel_table_write("${path}")
  set(CPACK_OSTREL_RELEASE_ROWS "${CPACK_OSTREL_RELEASE_ROWS}" PARENT_SCOPE)
  set(CPACK_OSTREL_RELEASE_SIGNERS "${CPACK_OSTREL_RELEASE_SIGNERS}" PARENT_SCOPE)
endfunction()
