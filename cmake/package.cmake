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
# added with add_subdirectory. The headers are those a host includes (the C
# header, the control's class and the framework it builds on, the C++
# wrapper) and those they include, nothing only the sources need; they keep
# the paths the sources use ("slider/marker_slider_ctrl.h") under
# include/tavrelo.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TAVRELO_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/tavrelo)
set(TAVRELO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tavrelo)

# tavrelo_export(TARGET [NAME name]): exports TARGET as Tavrelo::name (the
# target's own name by default), with an alias of that name in the build tree.
# The headers are installed once for all targets (tavrelo_install_package).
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
endfunction()

# Called once at the end of the top-level list, after every exported target.
# The headers are chosen when installing (cmake/install_headers.cmake).
function(tavrelo_install_package)
  install(CODE "set(TAVRELO_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(TAVRELO_INCLUDE_DEST \"${TAVRELO_INCLUDE_DIR}\")")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_headers.cmake)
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
