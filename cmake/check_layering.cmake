# cmake -DSOURCE_DIR=dir -P check_layering.cmake
# Dependencies point down: nothing under slider/, infotip/, model/ or
# framework/ includes a file of app/ (sources, headers and resource scripts).
set(found 0)
foreach(layer slider infotip model framework)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp
       ${SOURCE_DIR}/${layer}/*.rc)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./)*app/")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      message(SEND_ERROR "${name} includes a file of app/: ${line}")
      set(found 1)
    endforeach()
  endforeach()
endforeach()
if(NOT found)
  message(STATUS "no layer below app/ includes app/")
endif()
