# Usage: cmake -DFILE=FILE -DCERT=PEM -DKEY=PEM [-DPASSWORD_FILE=FILE] [-DTIMESTAMP_URL=URL]
#              -DNAME=TEXT -DURL=TEXT -DTIME=EPOCH -P sign.cmake
# Signs FILE, an exe or an MSI, in place with an Authenticode signature (SHA-256) that
# names NAME and URL. The signing time is TIME, so that the same file signed twice is
# the same bytes, unless a time-stamp server adds its own time. The key's password stays
# in its file: osslsigncode reads it from there.
set(sign sign -certs "${CERT}" -key "${KEY}" -h sha256 -n "${NAME}" -i "${URL}" -time "${TIME}")
if(PASSWORD_FILE)
  list(APPEND sign -readpass "${PASSWORD_FILE}")
endif()
if(TIMESTAMP_URL)
  list(APPEND sign -ts "${TIMESTAMP_URL}")
endif()
file(REMOVE "${FILE}.signed")
execute_process(COMMAND osslsigncode ${sign} -in "${FILE}" -out "${FILE}.signed" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${FILE}.signed" "${FILE}")
