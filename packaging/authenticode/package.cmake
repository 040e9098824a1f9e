# Authenticode signing of Ostrel.exe, right after it is linked, when a packager gives a
# certificate; every test and package then has the signed program, and sign_package.cmake
# signs the files that the release table has it sign, the MSI. The key is a PEM
# file, a PKCS#12 file that holds the certificate too, or a pkcs11: URI of a key in a token.
# The settings are strings, not paths: a URI is no path, and holds ";", so none of them
# travels in a CMake list; sign.sh reads them from a file, one a line.
set(OSTREL_SIGN_CERT "" CACHE STRING
  "Code-signing certificate that signs Ostrel.exe: PEM, or a PKCS#12 file (.pfx, .p12) that holds the key too; unsigned without one")
set(OSTREL_SIGN_KEY "" CACHE STRING "The certificate's private key: a PEM file, or a pkcs11: URI of a key in a token")
set(OSTREL_SIGN_PKCS11_MODULE "" CACHE STRING "The PKCS#11 module of the token that holds OSTREL_SIGN_KEY")
set(OSTREL_SIGN_PASSWORD_FILE "" CACHE STRING "A file that holds the key's password, the PKCS#12 file's, or the token's PIN")
set(OSTREL_SIGN_TIMESTAMP_URL "" CACHE STRING "An RFC 3161 time-stamp server; the signed program is then no longer reproducible")

# sign_setting_error(TEXT): stops the configuration with TEXT, on one line, unwrapped.
function(sign_setting_error text)
  message(FATAL_ERROR " ${text}")
endfunction()

if("${OSTREL_SIGN_CERT}" STREQUAL "")
  foreach(name IN ITEMS OSTREL_SIGN_KEY OSTREL_SIGN_PKCS11_MODULE OSTREL_SIGN_PASSWORD_FILE)
    if(NOT "${${name}}" STREQUAL "")
      sign_setting_error("${name} is set, but OSTREL_SIGN_CERT names no certificate to sign with")
    endif()
  endforeach()
else()
  ostrel_file_setting(OSTREL_SIGN_CERT)
  if(NOT "${OSTREL_SIGN_PASSWORD_FILE}" STREQUAL "")
    ostrel_file_setting(OSTREL_SIGN_PASSWORD_FILE)
  endif()
  if(OSTREL_SIGN_CERT MATCHES "\\.([pP][fF][xX]|[pP]12)$")
    if(NOT "${OSTREL_SIGN_KEY}" STREQUAL "")
      sign_setting_error("OSTREL_SIGN_CERT is a PKCS#12 file, which holds the key: OSTREL_SIGN_KEY stays empty, not ${OSTREL_SIGN_KEY}")
    endif()
  elseif(OSTREL_SIGN_KEY MATCHES "^pkcs11:")
    if("${OSTREL_SIGN_PKCS11_MODULE}" STREQUAL "")
      sign_setting_error("OSTREL_SIGN_KEY is a pkcs11: URI: OSTREL_SIGN_PKCS11_MODULE names the token's module")
    endif()
    ostrel_file_setting(OSTREL_SIGN_PKCS11_MODULE)
  elseif("${OSTREL_SIGN_KEY}" STREQUAL "")
    sign_setting_error("OSTREL_SIGN_KEY names no key for the certificate ${OSTREL_SIGN_CERT}, which is no PKCS#12 file (.pfx, .p12)")
  else()
    ostrel_file_setting(OSTREL_SIGN_KEY " OSTREL_SIGN_KEY is neither a key file nor a pkcs11: URI: ${OSTREL_SIGN_KEY}")
  endif()

  # One a line, as sign.sh reads them; rewritten only when they change, and a dependency of
  # the link, so that other settings sign Ostrel.exe again.
  set(settings OSTREL_SIGN_CERT OSTREL_SIGN_KEY OSTREL_SIGN_PKCS11_MODULE OSTREL_SIGN_PASSWORD_FILE
    OSTREL_SIGN_TIMESTAMP_URL OSTREL_PRODUCT OSTREL_URL OSTREL_SOURCE_DATE_EPOCH)
  set(text "")
  foreach(name IN LISTS settings)
    if("${${name}}" MATCHES "\n")
      sign_setting_error("${name} holds a line break")
    endif()
    string(APPEND text "${${name}}\n")
  endforeach()
  set(CPACK_OSTREL_SIGN_SETTINGS "${PROJECT_BINARY_DIR}/authenticode-settings.txt")
  file(WRITE "${CPACK_OSTREL_SIGN_SETTINGS}.new" "${text}")
  file(COPY_FILE "${CPACK_OSTREL_SIGN_SETTINGS}.new" "${CPACK_OSTREL_SIGN_SETTINGS}" ONLY_IF_DIFFERENT)
  file(REMOVE "${CPACK_OSTREL_SIGN_SETTINGS}.new")
  set(CPACK_OSTREL_SIGN "${CMAKE_CURRENT_LIST_DIR}/sign.sh")
  set_property(TARGET ostrel APPEND PROPERTY LINK_DEPENDS "${CPACK_OSTREL_SIGN_SETTINGS}")
  add_custom_command(TARGET ostrel POST_BUILD
    COMMAND bash "${CPACK_OSTREL_SIGN}" "$<TARGET_FILE:ostrel>" "${CPACK_OSTREL_SIGN_SETTINGS}"
    COMMENT "Signing Ostrel.exe" VERBATIM)
endif()
ostrel_release_signer(authenticode CPACK_OSTREL_SIGN)
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/sign_package.cmake")
