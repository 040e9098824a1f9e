# Usage: cmake -DEXE=FILE -DCERT=PEM -DKEY=PEM [-DPASSWORD_FILE=FILE] [-DTIMESTAMP_URL=URL]
#              -DNAME=TEXT -DURL=TEXT -DTIME=EPOCH -P sign_exe.cmake
# Signs EXE in place with an Authenticode signature (SHA-256) that names NAME and URL.
# The signing time is TIME, so that the same program signed twice is the same bytes,
# unless a time-stamp server adds its own time. The key's password stays in its file:
# osslsigncode reads it from there.
set(sign sign -certs "${CERT}" -key "${KEY}" -h sha256 -n "${NAME}" -i "${URL}" -time "${TIME}")
if(PASSWORD_FILE)
  list(APPEND sign -readpass "${PASSWORD_FILE}")
endif()
if(TIMESTAMP_URL)
  list(APPEND sign -ts "${TIMESTAMP_URL}")
endif()
file(REMOVE "${EXE}.signed")
execute_process(COMMAND osslsigncode ${sign} -in "${EXE}" -out "${EXE}.signed" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${EXE}.signed" "${EXE}")
