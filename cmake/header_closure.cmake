# The headers a host includes, and every header they include in turn: the
# public headers of the package. Read from the headers' own
# #include "path" lines (paths from the top of ROOT); a path that is not a
# file under ROOT is reported in MISSING_VAR.
#
#   tavrelo_header_closure(OUT_VAR MISSING_VAR ROOT entry...)
set(TAVRELO_HOST_HEADERS
  slider/marker_slider_api.h   # the C header: the window class and its messages
  slider/marker_slider_ctrl.h  # the control's class, for programs on the framework
  framework/framework.h        # the framework such a program is written on
  slider/marker_slider.hpp     # the header-only C++ wrapper over the messages
)

function(tavrelo_header_closure out_var missing_var root)
  set(found "")
  set(missing "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST found OR header IN_LIST missing)
      continue()
    endif()
    if(NOT EXISTS ${root}/${header})
      list(APPEND missing ${header})
      continue()
    endif()
    list(APPEND found ${header})
    file(STRINGS ${root}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  list(SORT found)
  set(${out_var} ${found} PARENT_SCOPE)
  set(${missing_var} ${missing} PARENT_SCOPE)
endfunction()
