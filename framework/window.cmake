# fw_win: the window layer (windows, dialogs, data exchange, drawing,
# controls, application). Windows targets only.
add_library(fw_win STATIC
  ${CMAKE_CURRENT_LIST_DIR}/app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ddx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd.cpp
)
target_link_libraries(fw_win PUBLIC fw_core user32 gdi32 comctl32 comdlg32)

# The program's entry point (WinMain), as an object library so that it is
# always linked into the programs that use it; test programs have their own
# main and leave it out.
add_library(fw_winmain OBJECT ${CMAKE_CURRENT_LIST_DIR}/winmain.cpp)
target_link_libraries(fw_winmain PUBLIC fw_win)
