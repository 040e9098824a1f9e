# How the steps that cpack runs and the package tests write and read the release table
# (cmake/release_table.cmake), whose first line names its columns.

# cpack reads generator.cmake with no policies set, and the functions below use
# if(IN_LIST), which each keeps as it is defined.
cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW)

# The format that makes each kind of signature, and the suffix of a signature that is a
# file of its own.
set(ostrel_signer_detached openpgp)
set(ostrel_signer_armored openpgp)
set(ostrel_signer_rpm openpgp)
set(ostrel_signer_authenticode authenticode)
set(ostrel_signature_file_detached .sig)
set(ostrel_signature_file_armored .asc)

# ostrel_table_write(PATH): the table of the declared rows, CPACK_OSTREL_RELEASE_ROWS, at
# PATH, as the signers sign them: a signature whose signer has no key
# (CPACK_OSTREL_RELEASE_SIGNERS, FORMAT=SETTING) is none, and each other one that is a
# file of its own has a row after the file it signs. Rewritten only when it changes.
function(ostrel_table_write path)
  set(rows "${CPACK_OSTREL_RELEASE_ROWS}")
  list(POP_FRONT rows text)
  foreach(signer IN LISTS CPACK_OSTREL_RELEASE_SIGNERS)
    string(REPLACE "=" ";" signer "${signer}")
    list(GET signer 1 setting)
    if(NOT "${${setting}}" STREQUAL "")
      list(GET signer 0 format)
      list(APPEND signing "${format}")
    endif()
  endforeach()
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 5 signature)
    if(NOT "${ostrel_signer_${signature}}" IN_LIST signing)
      list(REMOVE_AT fields 5)
      list(INSERT fields 5 none)
      set(signature none)
    endif()
    list(JOIN fields "\t" row)
    string(APPEND text "\n${row}")
    if(DEFINED ostrel_signature_file_${signature})
      list(GET fields 0 name)
      list(GET fields 3 generator)
      list(GET fields 6 summed)
      list(SUBLIST fields 7 2 version)
      list(JOIN version "\t" version)
      string(APPEND text "\n${name}${ostrel_signature_file_${signature}}\tsignature\t${ostrel_signer_${signature}}"
        "\t${generator}\t${name}\tnone\t${summed}\t${version}")
    endif()
  endforeach()
  file(WRITE "${path}.new" "${text}\n")
  file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.new")
endfunction()

# ostrel_table_names(VAR TABLE [COLUMN VALUE]...): in VAR, the names of TABLE's rows, in
# its order, whose every COLUMN holds its VALUE; a VALUE of a list matches any of it.
function(ostrel_table_names var table)
  file(STRINGS "${table}" rows)
  list(POP_FRONT rows header)
  string(REPLACE "\t" ";" columns "${header}")
  set(names "")
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    set(wanted TRUE)
    set(conditions ${ARGN})
    while(conditions)
      list(POP_FRONT conditions column value)
      list(FIND columns "${column}" at)
      if(at LESS 0)
        message(FATAL_ERROR "${table} has no column ${column}")
      endif()
      list(GET fields ${at} field)
      string(REPLACE "|" ";" value "${value}")
      if(NOT field IN_LIST value)
        set(wanted FALSE)
      endif()
    endwhile()
    if(wanted)
      list(GET fields 0 name)
      list(APPEND names "${name}")
    endif()
  endforeach()
  set(${var} "${names}" PARENT_SCOPE)
endfunction()

# ostrel_table_field(VAR TABLE NAME COLUMN): in VAR, COLUMN of NAME's row.
function(ostrel_table_field var table name column)
  file(STRINGS "${table}" rows)
  list(POP_FRONT rows header)
  string(REPLACE "\t" ";" columns "${header}")
  list(FIND columns "${column}" at)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 0 found)
    if(found STREQUAL name)
      list(GET fields ${at} field)
      set(${var} "${field}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${table} has no row for ${name}")
endfunction()

# ostrel_step_failed(FORMAT STEP FILES SAID): stops the package step with one line that
# names FORMAT, its STEP, the FILES it was making and why it failed, the last line of
# what the step SAID, which follows in full when it has more. cpack then goes on to name the next
# generator, which it can no longer start, and publishes nothing of this one.
function(ostrel_step_failed format step files said)
  list(JOIN files ", " files)
  string(STRIP "${said}" said)
  string(REGEX MATCH "[^\n]*$" reason "${said}")
  set(all "")
  if(NOT said STREQUAL reason)
    set(all "${said}\n")
  endif()
  message(FATAL_ERROR "${format}: the ${step} step, for ${files}, failed: ${reason}\n"
    "${all}Nothing of ${CPACK_GENERATOR} is published.")
endfunction()

# ostrel_table_run(VAR [COLUMN VALUE]...): in VAR, the names of the rows of the release
# table, CPACK_OSTREL_RELEASE_TABLE, that this generator's run makes, and match as
# ostrel_table_names() matches.
function(ostrel_table_run var)
  ostrel_table_names(names "${CPACK_OSTREL_RELEASE_TABLE}" generator "${CPACK_GENERATOR}|*" ${ARGN})
  set(${var} "${names}" PARENT_SCOPE)
endfunction()
cmake_policy(POP)
