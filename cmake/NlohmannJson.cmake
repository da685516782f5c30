# nlohmann's JSON library, header-only, from Debian's nlohmann-json3-dev, for
# the events files' sidecars. Its headers are copied into the build folder, as
# CLI11's are, so that the Windows cross-build reaches them alone.
set(PTVL_JSON_HEADERS /usr/include/nlohmann CACHE PATH "nlohmann-json's headers")
file(COPY ${PTVL_JSON_HEADERS} DESTINATION ${CMAKE_BINARY_DIR}/nlohmann-json)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/nlohmann-json)
