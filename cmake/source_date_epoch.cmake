# One time for every time stamp the build writes: SOURCE_DATE_EPOCH when the caller sets
# it, else the one that a source archive carries in its file SOURCE_DATE_EPOCH (a
# checkout has none), else the last commit's time, else a fixed day, so that the same
# source gives the same bytes wherever and whenever it is built, from git or from the
# archive.
set(OSTREL_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(OSTREL_SOURCE_DATE_EPOCH STREQUAL "" AND EXISTS "${PROJECT_SOURCE_DIR}/SOURCE_DATE_EPOCH")
  file(STRINGS "${PROJECT_SOURCE_DIR}/SOURCE_DATE_EPOCH" OSTREL_SOURCE_DATE_EPOCH LIMIT_COUNT 1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/SOURCE_DATE_EPOCH")
elseif(OSTREL_SOURCE_DATE_EPOCH STREQUAL "")
  execute_process(COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE OSTREL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT OSTREL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  set(OSTREL_SOURCE_DATE_EPOCH 1797552000)  # 2026-12-18, the first release
endif()
