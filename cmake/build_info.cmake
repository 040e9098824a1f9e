# The maker's texts, shown in the usage text and the Windows version record, and the version.
set(OSTREL_COMPANY "The Ostrel developers" CACHE STRING "Maker's name")
# The usage text's defaults are those that the README shows, which a test checks.
set(OSTREL_RIGHTS_DEFAULT "Copyright (C) 2026 The Ostrel developers")
set(OSTREL_URL_DEFAULT "https://ostrel.example.org/")
set(OSTREL_EMAIL_DEFAULT "ostrel@example.org")
set(OSTREL_RIGHTS "${OSTREL_RIGHTS_DEFAULT}" CACHE STRING "Rights notice")
set(OSTREL_URL "${OSTREL_URL_DEFAULT}" CACHE STRING "Web address")
set(OSTREL_EMAIL "${OSTREL_EMAIL_DEFAULT}" CACHE STRING "Contact e-mail address")
set(OSTREL_PRODUCT "Ostrel" CACHE STRING "Product name")

# ostrel_c_texts(NAME...): OSTREL_NAME_C in the caller's scope, each text OSTREL_NAME as
# it stands in a C string literal.
function(ostrel_c_texts)
  foreach(name IN LISTS ARGN)
    string(REPLACE "\\" "\\\\" escaped "${OSTREL_${name}}")
    string(REPLACE "\"" "\\\"" escaped "${escaped}")
    set(OSTREL_${name}_C "${escaped}" PARENT_SCOPE)
  endforeach()
endfunction()
ostrel_c_texts(COMPANY RIGHTS URL EMAIL PRODUCT)
configure_file(cmake/build_info.hpp.in include/build_info.hpp @ONLY)
