# 64-bit Windows: the host's 64-bit build, one calling convention for plain
# and member functions alike.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PTVL_MINGW_TRIPLE x86_64-w64-mingw32)
set(PTVL_WINEARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
