# What both Windows builds share: Debian's MinGW-w64 for PTVL_MINGW_TRIPLE,
# win32 thread model; tests run under Wine through a wrapper that keeps a
# private prefix inside the build folder, of the build's bitness
# (PTVL_WINEARCH). Included by the toolchain file of each build.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${PTVL_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${PTVL_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${PTVL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PTVL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../wine-run)
