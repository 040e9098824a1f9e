# Windows: a 32-bit or 64-bit console program that asks GetLogicalDrives. Ostrel.exe, with its
# version record and icon, installs in one folder, and ships as the ZIP and the MSI,
# Authenticode-signed when a certificate is given, with Scoop's and winget's manifests;
# its tests are test/windows.cmake's, under Wine.

add_library(ostrel_backend STATIC source/backends/windows.cpp)
target_link_libraries(ostrel_backend PUBLIC ostrel_headers)

enable_language(RC)
target_sources(ostrel PRIVATE resources/ostrel.rc)
set_target_properties(ostrel PROPERTIES OUTPUT_NAME Ostrel)
include(cmake/pe_time_stamp.cmake)

install(TARGETS ostrel RUNTIME DESTINATION . COMPONENT Runtime)
install(FILES README.md LICENSE DESTINATION . COMPONENT Docs)

# The processor, in the packages' names as cpack names Windows' own (win32, win64), and
# as Windows Installer and the manifests name it (OSTREL_WINDOWS_ARCHITECTURE).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
  set(OSTREL_WINDOWS_ARCHITECTURE x64)
else()
  set(CPACK_SYSTEM_NAME win32)
  set(OSTREL_WINDOWS_ARCHITECTURE x86)
endif()
set(OSTREL_PACKAGE_FORMATS zip msi authenticode manifests openpgp)

# Ostrel.exe runs in the tests through the emulator, Wine, which the toolchain names.
set(OSTREL_PLATFORM_TESTS "")
set(OSTREL_PLATFORM_UNTESTED "Ostrel.exe is tested under Wine only; no tests in this build")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(OSTREL_PLATFORM_TESTS windows.cmake)
endif()
# A copy of the ZIP.
set(OSTREL_OPENPGP_SAMPLE zip)
