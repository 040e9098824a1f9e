# Run by cpack after each generator: copies its packages to its own folder, emptied
# first, and starts the list of what this generator publishes (CPACK_OSTREL_PUBLISHED),
# which the formats' later steps add to and sums.cmake lists.
file(REMOVE_RECURSE "${CPACK_OSTREL_RELEASE_DIR}")
file(MAKE_DIRECTORY "${CPACK_OSTREL_RELEASE_DIR}")
set(CPACK_OSTREL_PUBLISHED "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${package}" NAME)
  file(COPY_FILE "${package}" "${CPACK_OSTREL_RELEASE_DIR}/${name}")
  list(APPEND CPACK_OSTREL_PUBLISHED "${name}")
endforeach()
