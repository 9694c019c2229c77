# Shared part of the two mingw-w64 toolchain files; TAVRELO_MINGW_TRIPLE is set
# by the including file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${TAVRELO_MINGW_TRIPLE}-gcc-posix)
# The -posix thread model: GoogleTest needs std::mutex.
set(CMAKE_CXX_COMPILER ${TAVRELO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVRELO_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TAVRELO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Programs carry their runtime with them so that Wine needs no DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
