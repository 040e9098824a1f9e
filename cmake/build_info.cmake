# The maker's texts, shown in the usage text and the Windows version record, and the version.
set(OSTREL_COMPANY "The Ostrel developers" CACHE STRING "Maker's name")
set(OSTREL_RIGHTS "Copyright (C) 2026 The Ostrel developers" CACHE STRING "Rights notice")
set(OSTREL_URL "https://ostrel.example.org/" CACHE STRING "Web address")
set(OSTREL_EMAIL "ostrel@example.org" CACHE STRING "Contact e-mail address")
set(OSTREL_PRODUCT "Ostrel" CACHE STRING "Product name")

foreach(name IN ITEMS COMPANY RIGHTS URL EMAIL PRODUCT)
  string(REPLACE "\\" "\\\\" escaped "${OSTREL_${name}}")
  string(REPLACE "\"" "\\\"" OSTREL_${name}_C "${escaped}")
endforeach()
configure_file(cmake/build_info.hpp.in include/build_info.hpp @ONLY)
