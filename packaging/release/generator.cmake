# Read by cpack before each generator: one time stamp for every package, the components
# that the format's package.cmake named for its generator, and the generator's own
# folder in cpack's, CPACK_OSTREL_RELEASE_DIR, where what it publishes is made, signed
# and summed before publish.cmake copies it all to the packages folder,
# CPACK_OSTREL_PACKAGES_DIR, which the build names: a step that fails, a key that cannot
# sign, publishes nothing.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_OSTREL_SOURCE_DATE_EPOCH}")
if(NOT CPACK_OSTREL_COMPONENTS_${CPACK_GENERATOR})
  message(FATAL_ERROR "No components for ${CPACK_GENERATOR}: its package.cmake sets CPACK_OSTREL_COMPONENTS_${CPACK_GENERATOR}")
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(component IN LISTS CPACK_OSTREL_COMPONENTS_${CPACK_GENERATOR})
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_OSTREL_BINARY_DIR}" Ostrel ${component} /)
endforeach()
set(CPACK_OSTREL_RELEASE_DIR "${CPACK_PACKAGE_DIRECTORY}/release")
# The release table as this run's keys sign it, which every step after reads.
include("${CMAKE_CURRENT_LIST_DIR}/table.cmake")
set(CPACK_OSTREL_RELEASE_TABLE "${CPACK_PACKAGE_DIRECTORY}/release.tsv")
ostrel_table_write("${CPACK_OSTREL_RELEASE_TABLE}")
