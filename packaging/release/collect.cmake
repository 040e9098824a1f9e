# Run by cpack after each generator: copies its packages, as the release table declares
# them, and the table itself to the generator's own folder, emptied first. A package
# that the generator made and no format declares, or one declared and not made, stops
# the step with its name.
include("${CMAKE_CURRENT_LIST_DIR}/table.cmake")
set(release "${CPACK_OSTREL_RELEASE_DIR}")
file(REMOVE_RECURSE "${release}")
file(MAKE_DIRECTORY "${release}")
ostrel_table_names(declared "${CPACK_OSTREL_RELEASE_TABLE}" generator "${CPACK_GENERATOR}" after -)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${package}" NAME)
  if(NOT name IN_LIST declared)
    ostrel_step_failed(${CPACK_GENERATOR} collect "${name}"
      "cpack's ${CPACK_GENERATOR} made ${name}, which no format declares in the release table (${declared})")
  endif()
  file(COPY_FILE "${package}" "${release}/${name}")
endforeach()
foreach(name IN LISTS declared)
  if(NOT EXISTS "${release}/${name}")
    ostrel_table_field(format "${CPACK_OSTREL_RELEASE_TABLE}" "${name}" format)
    ostrel_step_failed(${format} collect "${name}" "cpack's ${CPACK_GENERATOR} did not make it")
  endif()
endforeach()
get_filename_component(table "${CPACK_OSTREL_RELEASE_TABLE}" NAME)
file(COPY_FILE "${CPACK_OSTREL_RELEASE_TABLE}" "${release}/${table}")
