# Options shared by every target, linked in rather than repeated.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wnull-dereference
    -Wformat=2 -Werror)

# The plugin's own code: no exceptions, so none can reach the host. A program
# apart from the plugin that needs them (the list tool's argument parser)
# says so with the target property PTVL_USES_EXCEPTIONS.
add_library(plugin_code_options INTERFACE)
target_link_libraries(plugin_code_options INTERFACE project_warnings)
target_compile_options(plugin_code_options INTERFACE
    $<$<NOT:$<BOOL:$<TARGET_PROPERTY:PTVL_USES_EXCEPTIONS>>>:-fno-exceptions>)
target_include_directories(plugin_code_options INTERFACE ${PROJECT_SOURCE_DIR})

set(PTVL_SANITIZE "" CACHE STRING "Sanitizers for every target, e.g. address,undefined")
if(PTVL_SANITIZE)
    add_compile_options(-fsanitize=${PTVL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${PTVL_SANITIZE})
endif()
if(PTVL_BUILD_FUZZERS)
    # Coverage for every library, so that the fuzzers see into the code they test.
    # Not of the C++ library (fuzz/coverage_ignorelist.txt says why), an option
    # that goes unused where a target turns coverage off.
    add_compile_options(-fsanitize=fuzzer-no-link
                        -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignorelist.txt
                        -Wno-unused-command-line-argument)
endif()
