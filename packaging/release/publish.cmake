# Run by cpack last, once each generator's steps have all made, signed and summed what
# it publishes in its own folder: copies that to the packages folder, SHA256SUMS and its
# signature after what they list, having removed the signatures there of the files it
# replaces, which would no longer be theirs. After a step that failed, cpack still names
# this script but runs none of its commands, so nothing of the generator is published.
set(made "${CPACK_OSTREL_RELEASE_DIR}")
set(packages "${CPACK_OSTREL_PACKAGES_DIR}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${made}" "${made}/*")
list(REMOVE_ITEM files SHA256SUMS SHA256SUMS.asc)
foreach(file IN LISTS files ITEMS SHA256SUMS)
  file(REMOVE "${packages}/${file}.sig" "${packages}/${file}.asc")
endforeach()
foreach(file IN LISTS files ITEMS SHA256SUMS SHA256SUMS.asc)
  if(EXISTS "${made}/${file}")
    get_filename_component(folder "${packages}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${made}/${file}" "${packages}/${file}")
  endif()
endforeach()
file(REMOVE_RECURSE "${made}")
