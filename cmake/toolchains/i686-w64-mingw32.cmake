# 32-bit Windows: the host's 32-bit build, thiscall member functions.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PTVL_MINGW_TRIPLE i686-w64-mingw32)
set(PTVL_WINEARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
