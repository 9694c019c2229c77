# tavrelo_generate_image(OUTPUT file KIND icon|cursor MAPS map...)
# Generates an icon (MAPS: legend, 32 x 32 map, 16 x 16 map) or a monochrome
# cursor (MAPS: its 32 x 32 map) from text pixel maps with make_images.py.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(tavrelo_generate_image)
  cmake_parse_arguments(I "" "OUTPUT;KIND" "MAPS" ${ARGN})
  set(maps)
  foreach(map ${I_MAPS})
    list(APPEND maps ${CMAKE_CURRENT_SOURCE_DIR}/${map})
  endforeach()
  add_custom_command(
    OUTPUT ${I_OUTPUT}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/make_images.py ${I_KIND} ${I_OUTPUT} ${maps}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/make_images.py ${maps}
    COMMENT "Generating ${I_OUTPUT} from its pixel maps"
    VERBATIM)
endfunction()

# tavrelo_add_resources(NAME target SCRIPT file.rc [IMAGES generated...] [DEPENDS header...])
# An object library of one compiled resource script. Windres reports no header
# dependencies, so the generated images and the headers are named here.
function(tavrelo_add_resources)
  cmake_parse_arguments(R "" "NAME;SCRIPT" "IMAGES;DEPENDS" ${ARGN})
  add_library(${R_NAME} OBJECT ${R_SCRIPT} ${R_IMAGES})
  set(dirs ${PROJECT_SOURCE_DIR})
  foreach(image ${R_IMAGES})
    get_filename_component(dir ${image} DIRECTORY)
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  target_include_directories(${R_NAME} PRIVATE ${dirs})
  set(depends ${R_IMAGES})
  foreach(header ${R_DEPENDS})
    list(APPEND depends ${CMAKE_CURRENT_SOURCE_DIR}/${header})
  endforeach()
  set_source_files_properties(${R_SCRIPT} PROPERTIES OBJECT_DEPENDS "${depends}")
endfunction()
