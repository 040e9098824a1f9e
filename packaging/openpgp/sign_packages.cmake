# Run by cpack once each generator's packages are made, in its own folder and before
# any is published: when a key is given, rpmsign signs the packages of the generators
# that ask for it (CPACK_OSTREL_RPMSIGN_<generator>), and each package that the steps
# before handed over (CPACK_OSTREL_OPENPGP_DETACHED) gets a detached signature beside it.
include("${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
if(CPACK_OSTREL_OPENPGP_KEY STREQUAL "")
  return()
endif()
if(CPACK_OSTREL_RPMSIGN_${CPACK_GENERATOR})
  set(made "")
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name "${package}" NAME)
    list(APPEND made "${CPACK_OSTREL_RELEASE_DIR}/${name}")
  endforeach()
  ostrel_openpgp_sign(rpm ${made})
endif()
if(CPACK_OSTREL_OPENPGP_DETACHED)
  ostrel_openpgp_sign(detached ${CPACK_OSTREL_OPENPGP_DETACHED})
  set(CPACK_OSTREL_OPENPGP_DETACHED "")
endif()
