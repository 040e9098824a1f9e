# Run by cpack last, once each generator's steps have all made, signed and summed what
# it publishes in its own folder: copies the files of this run that the release table
# lists to the packages folder, in the table's order, which puts SHA256SUMS and its
# signature after what they list, having removed the signatures there of the files it
# replaces, which would no longer be theirs. After a step that failed, cpack still names
# this script but runs none of its commands, so nothing of the generator is published.
include("${CMAKE_CURRENT_LIST_DIR}/table.cmake")
set(made "${CPACK_OSTREL_RELEASE_DIR}")
set(packages "${CPACK_OSTREL_PACKAGES_DIR}")
ostrel_table_run(files)
foreach(file IN LISTS files)
  if(NOT EXISTS "${made}/${file}")
    ostrel_table_field(format "${CPACK_OSTREL_RELEASE_TABLE}" "${file}" format)
    ostrel_step_failed(${format} publish "${file}" "no step made it in ${CPACK_GENERATOR}'s run")
  endif()
endforeach()
foreach(file IN LISTS files)
  file(REMOVE "${packages}/${file}.sig" "${packages}/${file}.asc")
endforeach()
foreach(file IN LISTS files)
  get_filename_component(folder "${packages}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${made}/${file}" "${packages}/${file}")
endforeach()
file(REMOVE_RECURSE "${made}")
