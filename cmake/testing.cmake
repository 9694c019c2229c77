# GoogleTest: the system library natively, built from Debian's sources for the
# cross targets (there is no prebuilt mingw library).
include(CTest)
if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# tavrelo_add_test(NAME name SOURCES ... [LIBS ...] [GUI] [TIMEOUT s])
# One CTest entry per test program. Cross-built programs run through the
# crosscompiling emulator (Wine); GUI tests need the Wine desktop that
# scripts/with-wine provides and are labelled "gui".
function(tavrelo_add_test)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(WIN32)
    target_link_options(${T_NAME} PRIVATE -static)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_color=no)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_GUI)
    # Windows on one shared desktop: focus and foreground are global there.
    set_tests_properties(${T_NAME} PROPERTIES LABELS gui RESOURCE_LOCK wine_desktop)
  endif()
endfunction()
