# ostrel_file_setting(NAME [ERROR]): the setting NAME names a file, which, when the name is
# relative, is taken from the folder that cmake runs in, as a path given on its command
# line is, and is kept absolute in the cache, with its help text. Otherwise the
# configuration stops with ERROR as message() takes it (a leading space keeps it on one
# line, unwrapped), by default that NAME names no file.
function(ostrel_file_setting name)
  set(value "${${name}}")
  if(NOT IS_ABSOLUTE "${value}")
    execute_process(COMMAND pwd OUTPUT_VARIABLE here OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(value "${here}/${value}")
  endif()
  cmake_path(NORMAL_PATH value)
  if(NOT EXISTS "${value}" OR IS_DIRECTORY "${value}")
    if(ARGC GREATER 1)
      message(FATAL_ERROR "${ARGV1}")
    endif()
    message(FATAL_ERROR " ${name} names no file: ${${name}}")
  endif()
  get_property(help CACHE ${name} PROPERTY HELPSTRING)
  set(${name} "${value}" CACHE STRING "${help}" FORCE)
endfunction()
