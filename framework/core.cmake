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
target_include_directories(fw_core PUBLIC ${PROJECT_SOURCE_DIR})
if(WIN32)
  # CString::LoadString
  target_link_libraries(fw_core PUBLIC user32)
endif()
