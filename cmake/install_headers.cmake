# Run by the install step (cmake/package.cmake): installs the host's headers
# and every header they include (cmake/header_closure.cmake) from
# TAVRELO_SOURCE_DIR into TAVRELO_INCLUDE_DEST under the install prefix.
# Worked out when installing, so that a header added or included anew
# needs no reconfigure.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/header_closure.cmake)

tavrelo_header_closure(headers missing ${TAVRELO_SOURCE_DIR} ${TAVRELO_HOST_HEADERS})
if(missing)
  message(FATAL_ERROR "install: the host's headers include what the tree lacks: ${missing}")
endif()
foreach(header IN LISTS headers)
  get_filename_component(dir ${header} DIRECTORY)
  file(INSTALL ${TAVRELO_SOURCE_DIR}/${header}
    DESTINATION ${CMAKE_INSTALL_PREFIX}/${TAVRELO_INCLUDE_DEST}/${dir})
endforeach()
