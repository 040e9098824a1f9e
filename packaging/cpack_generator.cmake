# Read by cpack before each generator: one time stamp for every package, and what each
# package holds (the .deb and the RPM take their own forms of the documents).
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_OSTREL_SOURCE_DATE_EPOCH}")
if(CPACK_GENERATOR STREQUAL "DEB")
  set(components Runtime Debian)
elseif(CPACK_GENERATOR STREQUAL "RPM")
  set(components Runtime Rpm)
else()
  set(components Runtime Docs)
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(component IN LISTS components)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_OSTREL_BINARY_DIR}" Ostrel ${component} /)
endforeach()
