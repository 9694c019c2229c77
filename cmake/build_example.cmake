# Installs the slider package of a Windows build tree into BINARY_DIR/package
# and builds examples/two-sliders against it, as a program of its own with
# the same toolchain, into BINARY_DIR/examples/two-sliders. The example is
# also configured over the source tree (add_subdirectory), which checks that
# the tree gives the same targets.
#
#   cmake -DSOURCE_DIR=. -DBINARY_DIR=build/win32 -DTOOLCHAIN=cmake/mingw-i686.cmake
#         [-DGENERATOR=Ninja] [-DBUILD_TYPE=RelWithDebInfo] -P cmake/build_example.cmake
foreach(var SOURCE_DIR BINARY_DIR TOOLCHAIN)
  if(NOT ${var})
    message(FATAL_ERROR "build_example: ${var} is not set")
  endif()
  get_filename_component(${var} ${${var}} ABSOLUTE)
endforeach()
if(NOT GENERATOR)
  set(GENERATOR Ninja)
endif()
if(NOT BUILD_TYPE)
  set(BUILD_TYPE RelWithDebInfo)
endif()

set(package ${BINARY_DIR}/package)
set(example ${BINARY_DIR}/examples/two-sliders)
# A fresh install each time, so that nothing removed from the tree lingers.
file(REMOVE_RECURSE ${package})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${package}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# A host gets the libraries, headers and package config; no program and no
# test library comes with them.
file(GLOB_RECURSE extra ${package}/*.exe ${package}/*.dll ${package}/*gtest* ${package}/*gmock*)
if(extra)
  message(FATAL_ERROR "build_example: the package holds what no host needs: ${extra}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/two-sliders -B ${example}
  -G ${GENERATOR} --toolchain ${TOOLCHAIN} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DCMAKE_PREFIX_PATH=${package}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${example} COMMAND_ERROR_IS_FATAL ANY)
# Configured and generated only: an unknown Tavrelo:: name fails here.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/two-sliders
  -B ${example}-from-source -G ${GENERATOR} --toolchain ${TOOLCHAIN}
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DTAVRELO_SOURCE_DIR=${SOURCE_DIR}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "build_example: ${example}/TwoSliders.exe, built against ${package}")
