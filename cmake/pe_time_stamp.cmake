# The linker stamps Ostrel.exe's PE header with SOURCE_DATE_EPOCH instead of the time of
# the link, and links again when that changes, as it does with each commit.
set_target_properties(ostrel PROPERTIES CXX_LINKER_LAUNCHER
  "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${OSTREL_SOURCE_DATE_EPOCH}")
file(CONFIGURE OUTPUT source_date_epoch.txt CONTENT "${OSTREL_SOURCE_DATE_EPOCH}\n")
set_property(TARGET ostrel APPEND PROPERTY LINK_DEPENDS "${PROJECT_BINARY_DIR}/source_date_epoch.txt")
