# The installed package: what a host program needs to use the slider (the
# libraries, their headers and a CMake package config), and nothing else.
#
#   find_package(Tavrelo REQUIRED)
#   target_link_libraries(MyProgram PRIVATE Tavrelo::slider Tavrelo::winmain)
#
# or, for a program that takes the slider's window class from
# TavreloSlider.dll (bin/, its import library in lib/):
#
#   target_link_libraries(MyProgram PRIVATE Tavrelo::slider_dll)
#
# The same Tavrelo::NAME targets exist as aliases when the source tree is
# added with add_subdirectory. Headers keep the paths the sources use
# ("slider/marker_slider_ctrl.h") under include/tavrelo.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TAVRELO_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/tavrelo)
set(TAVRELO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tavrelo)

# tavrelo_export(TARGET [NAME name]): exports TARGET as Tavrelo::name (the
# target's own name by default), with an alias of that name in the build tree,
# and installs the headers of the folder it is defined in.
function(tavrelo_export target)
  cmake_parse_arguments(E "" "NAME" "" ${ARGN})
  if(NOT E_NAME)
    set(E_NAME ${target})
  endif()
  get_target_property(type ${target} TYPE)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${E_NAME})
  if(type STREQUAL "STATIC_LIBRARY")
    # An installed libmodel.a would be a poor neighbour in a shared lib/.
    set_target_properties(${target} PROPERTIES OUTPUT_NAME tavrelo_${E_NAME})
  endif()
  add_library(Tavrelo::${E_NAME} ALIAS ${target})
  install(TARGETS ${target} EXPORT TavreloTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/tavrelo-objects
    INCLUDES DESTINATION ${TAVRELO_INCLUDE_DIR})
  # Headers by folder: the whole top folder of the target's sources (so
  # framework/ with its umbrella header and both its parts), once each.
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" top "${rel}")
  get_property(done GLOBAL PROPERTY TAVRELO_HEADER_DIRS)
  if(NOT top IN_LIST done)
    set_property(GLOBAL APPEND PROPERTY TAVRELO_HEADER_DIRS ${top})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${top}/ DESTINATION ${TAVRELO_INCLUDE_DIR}/${top}
      FILES_MATCHING PATTERN "*.h" PATTERN "*.hpp" PATTERN res EXCLUDE)
  endif()
endfunction()

# Called once at the end of the top-level list, after every exported target.
function(tavrelo_install_package)
  install(EXPORT TavreloTargets NAMESPACE Tavrelo:: DESTINATION ${TAVRELO_CMAKE_DIR})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TavreloConfig.cmake.in
    ${PROJECT_BINARY_DIR}/TavreloConfig.cmake INSTALL_DESTINATION ${TAVRELO_CMAKE_DIR})
  # Programs are built with the same compiler the package was, for the same
  # processor: a 32-bit package refuses a 64-bit host and the other way round.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/TavreloConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/TavreloConfig.cmake
    ${PROJECT_BINARY_DIR}/TavreloConfigVersion.cmake DESTINATION ${TAVRELO_CMAKE_DIR})
endfunction()
