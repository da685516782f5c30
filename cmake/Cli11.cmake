# CLI11, header-only, from Debian's libcli11-dev. Its headers are copied into
# the build folder, so that the Windows cross-build can include them without
# the rest of the build machine's /usr/include.
set(PTVL_CLI11_HEADERS /usr/include/CLI CACHE PATH "CLI11's headers")
file(COPY ${PTVL_CLI11_HEADERS} DESTINATION ${CMAKE_BINARY_DIR}/cli11)
add_library(cli11 INTERFACE)
target_include_directories(cli11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/cli11)
