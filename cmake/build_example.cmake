# Builds a program of its own (an example, or a check) against the package
# that cmake/install_package.cmake installed into BINARY_DIR/package, with the
# same toolchain, into OUTPUT (by default BINARY_DIR/examples/NAME of
# EXAMPLE's folder). With FROM_SOURCE the program is also configured over the
# source tree (add_subdirectory), which checks that the tree gives the same
# targets.
#
#   cmake -DSOURCE_DIR=. -DBINARY_DIR=build/win32 -DTOOLCHAIN=cmake/mingw-i686.cmake
#         -DEXAMPLE=examples/two-sliders [-DFROM_SOURCE=ON] [-DOUTPUT=dir]
#         [-DGENERATOR=Ninja] [-DBUILD_TYPE=RelWithDebInfo] -P cmake/build_example.cmake
foreach(var SOURCE_DIR BINARY_DIR TOOLCHAIN EXAMPLE)
  if(NOT ${var})
    message(FATAL_ERROR "build_example: ${var} is not set")
  endif()
endforeach()
foreach(var SOURCE_DIR BINARY_DIR TOOLCHAIN)
  get_filename_component(${var} ${${var}} ABSOLUTE)
endforeach()
if(NOT GENERATOR)
  set(GENERATOR Ninja)
endif()
if(NOT BUILD_TYPE)
  set(BUILD_TYPE RelWithDebInfo)
endif()
get_filename_component(name ${EXAMPLE} NAME)
if(NOT OUTPUT)
  set(OUTPUT ${BINARY_DIR}/examples/${name})
endif()
get_filename_component(OUTPUT ${OUTPUT} ABSOLUTE BASE_DIR ${BINARY_DIR})

set(package ${BINARY_DIR}/package)
if(NOT EXISTS ${package}/lib/cmake/Tavrelo/TavreloConfig.cmake)
  message(FATAL_ERROR "build_example: no package in ${package} (cmake/install_package.cmake)")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/${EXAMPLE} -B ${OUTPUT}
  -G ${GENERATOR} --toolchain ${TOOLCHAIN} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DCMAKE_PREFIX_PATH=${package}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
if(FROM_SOURCE)
  # Configured and generated only: an unknown Tavrelo:: name fails here.
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/${EXAMPLE}
    -B ${OUTPUT}-from-source -G ${GENERATOR} --toolchain ${TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DTAVRELO_SOURCE_DIR=${SOURCE_DIR}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
message(STATUS "build_example: ${EXAMPLE} built into ${OUTPUT} against ${package}")
