# Installs the slider package of a Windows build tree, fresh, into
# BINARY_DIR/package, and checks what a host gets: the libraries, headers,
# package config and TavreloSlider.dll, and no program or test library; the
# headers a host includes and those they include, and no other (no header
# only the sources need) and no test hook in them; the DLL exports the class
# registration by its plain name and needs no DLL of the toolchain's runtime.
#
#   cmake -DBINARY_DIR=build/win32 -DOBJDUMP=i686-w64-mingw32-objdump -P cmake/install_package.cmake
cmake_policy(VERSION 3.25)
foreach(var BINARY_DIR OBJDUMP)
  if(NOT ${var})
    message(FATAL_ERROR "install_package: ${var} is not set")
  endif()
endforeach()
get_filename_component(BINARY_DIR ${BINARY_DIR} ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/header_closure.cmake)

set(package ${BINARY_DIR}/package)
# A fresh install each time, so that nothing removed from the tree lingers.
file(REMOVE_RECURSE ${package})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${package}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE extra ${package}/*.exe ${package}/*.dll ${package}/*gtest* ${package}/*gmock*)
list(REMOVE_ITEM extra ${package}/bin/TavreloSlider.dll)
if(extra)
  message(FATAL_ERROR "install_package: the package holds what no host needs: ${extra}")
endif()
set(dll ${package}/bin/TavreloSlider.dll)
foreach(file ${dll} ${package}/lib/libTavreloSlider.dll.a ${package}/lib/libtavrelo_slider.a
             ${package}/include/tavrelo/slider/marker_slider_api.h
             ${package}/include/tavrelo/slider/marker_slider.hpp)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "install_package: the package has no ${file}")
  endif()
endforeach()

# The headers: what the host's own headers reach, read from the package.
set(include_dir ${package}/include/tavrelo)
file(GLOB_RECURSE installed RELATIVE ${include_dir} ${include_dir}/*)
tavrelo_header_closure(reached missing ${include_dir} ${TAVRELO_HOST_HEADERS})
if(missing)
  message(FATAL_ERROR "install_package: the package lacks headers its headers include: ${missing}")
endif()
set(unreached ${installed})
list(REMOVE_ITEM unreached ${reached})
if(unreached)
  message(FATAL_ERROR "install_package: the package holds headers no host includes: ${unreached}")
endif()
# The tests' view of the slider's state stays with the tests.
foreach(header IN LISTS installed)
  file(STRINGS ${include_dir}/${header} hooks REGEX "GetState|EditState|CMarkerSliderState|Probe")
  if(hooks)
    message(FATAL_ERROR "install_package: ${header} holds test hooks: ${hooks}")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${dll} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
# The export name table: "[   0] Name" lines after its heading.
string(REGEX REPLACE ".*\\[Ordinal/Name Pointer\\] Table\n" "" names "${dump}")
string(REGEX REPLACE "\n\n.*" "" names "${names}")
string(REGEX MATCHALL "\\] [^\n]+" exports "${names}")
if(NOT exports STREQUAL "] RegisterMarkerSliderClass")
  message(FATAL_ERROR "install_package: TavreloSlider.dll exports '${exports}', "
                      "not RegisterMarkerSliderClass alone")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
foreach(import IN LISTS imports)
  string(TOLOWER "${import}" import)
  # The toolchain's runtime DLLs: libstdc++-6, libgcc_s_*, libwinpthread-1.
  if(import MATCHES "dll name: lib")
    message(FATAL_ERROR "install_package: TavreloSlider.dll needs ${import}")
  endif()
endforeach()
message(STATUS "install_package: ${package}")
