# Authenticode signing of Ostrel.exe, right after it is linked, when a packager gives a
# certificate; every test and package then has the signed program, and sign_package.cmake
# signs what the package steps hand it (CPACK_OSTREL_TO_SIGN), the MSI.
set(OSTREL_SIGN_CERT "" CACHE FILEPATH "Code-signing certificate (PEM) that signs Ostrel.exe; unsigned without one")
set(OSTREL_SIGN_KEY "" CACHE FILEPATH "The certificate's private key (PEM)")
set(OSTREL_SIGN_PASSWORD_FILE "" CACHE FILEPATH "A file that holds the password of an encrypted key")
set(OSTREL_SIGN_TIMESTAMP_URL "" CACHE STRING "An RFC 3161 time-stamp server; the signed program is then no longer reproducible")
if(OSTREL_SIGN_CERT)
  # How sign.cmake signs a file, here and in the package step.
  set(CPACK_OSTREL_SIGN "-DCERT=${OSTREL_SIGN_CERT}" "-DKEY=${OSTREL_SIGN_KEY}"
    "-DPASSWORD_FILE=${OSTREL_SIGN_PASSWORD_FILE}" "-DTIMESTAMP_URL=${OSTREL_SIGN_TIMESTAMP_URL}"
    "-DNAME=${OSTREL_PRODUCT}" "-DURL=${OSTREL_URL}" "-DTIME=${OSTREL_SOURCE_DATE_EPOCH}"
    -P "${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
  add_custom_command(TARGET ostrel POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DFILE=$<TARGET_FILE:ostrel>" ${CPACK_OSTREL_SIGN}
    COMMENT "Signing Ostrel.exe" VERBATIM)
endif()
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/sign_package.cmake")
