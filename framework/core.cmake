# fw_core library: see framework/CMakeLists.txt
