# fw_win library: see framework/CMakeLists.txt
