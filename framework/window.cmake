# fw_win: the window layer (windows, dialogs, data exchange, drawing,
# controls, application). Windows targets only. Implementation follows;
# until then the headers are usable on their own.
add_library(fw_win INTERFACE)
target_link_libraries(fw_win INTERFACE fw_core user32 gdi32 comctl32 comdlg32)
