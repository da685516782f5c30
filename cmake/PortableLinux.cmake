# PTVL_PORTABLE_LINUX: the Linux plugin and list tool as they are handed out.
# The plugin takes the C++ runtime in, hidden, and binds to glibc 2.17's
# versions of what it calls, so it loads into a host on any distribution from
# then on with nothing but the C library. The list tool is linked statically.
option(PTVL_PORTABLE_LINUX "Link the Linux plugin and list tool to run on glibc 2.17 and newer" OFF)
if(NOT PTVL_PORTABLE_LINUX)
    function(ptvl_portable_linux_plugin target)
    endfunction()
    function(ptvl_portable_linux_program target)
    endfunction()
    return()
endif()
if(WIN32 OR NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64" OR PTVL_SANITIZE)
    message(FATAL_ERROR "PTVL_PORTABLE_LINUX is for an x86-64 Linux build without sanitizers")
endif()

add_library(old_glibc_bindings OBJECT ${PROJECT_SOURCE_DIR}/packaging/linux/old_glibc_bindings.cpp)
target_link_libraries(old_glibc_bindings PRIVATE project_warnings)

# What glibc moved or added after 2.17 and the plugin or its runtime calls.
set(PTVL_OLD_GLIBC_WRAPPED dlopen dlsym dlclose dladdr1 dlinfo pthread_once __pthread_key_create
    _dl_find_object)

function(ptvl_portable_linux_plugin target)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:old_glibc_bindings>)
    list(TRANSFORM PTVL_OLD_GLIBC_WRAPPED PREPEND "-Wl,--wrap=" OUTPUT_VARIABLE wraps)
    # Unused runtime sections go (random_device would bind to glibc 2.36);
    # libdl stays named, as before glibc 2.34 it alone holds dlopen.
    # The plugin's export map keeps the runtime's symbols inside the library.
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections
        ${wraps})
    target_link_libraries(${target} PRIVATE -Wl,--push-state,--no-as-needed -l:libdl.so.2
                          -Wl,--pop-state)
endfunction()

function(ptvl_portable_linux_program target)
    target_link_options(${target} PRIVATE -static -Wl,--gc-sections)
endfunction()
