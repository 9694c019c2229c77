# fw_core: the portable part of the framework (strings, formatting,
# collections, geometry). Builds natively and for Windows.
add_library(fw_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/collections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cstring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ddx_parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fault.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geometry.cpp
)
# Sources include each other from the project's root ("framework/cstring.h");
# installed headers keep those paths under include/tavrelo.
target_include_directories(fw_core PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
target_compile_features(fw_core PUBLIC cxx_std_17)
if(WIN32)
  # CString::LoadString
  target_link_libraries(fw_core PUBLIC user32)
endif()
