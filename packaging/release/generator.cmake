# Read by cpack before each generator: one time stamp for every package, and the
# components that the format's package.cmake named for its generator.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_OSTREL_SOURCE_DATE_EPOCH}")
if(NOT CPACK_OSTREL_COMPONENTS_${CPACK_GENERATOR})
  message(FATAL_ERROR "No components for ${CPACK_GENERATOR}: its package.cmake sets CPACK_OSTREL_COMPONENTS_${CPACK_GENERATOR}")
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(component IN LISTS CPACK_OSTREL_COMPONENTS_${CPACK_GENERATOR})
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_OSTREL_BINARY_DIR}" Ostrel ${component} /)
endforeach()
