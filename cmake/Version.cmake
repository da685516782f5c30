# The project's one version number reaches the programs as version.h and, on
# Windows, each binary's version resource.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h)
add_library(project_version INTERFACE)
target_include_directories(project_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

# version_resource(VARIABLE file-name internal-name file-type description):
# configures a version resource and puts its path in VARIABLE.
function(version_resource variable resource_file_name resource_internal_name resource_file_type
         resource_description)
    set(resource ${CMAKE_BINARY_DIR}/generated/${resource_internal_name}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${resource} @ONLY)
    set(${variable} ${resource} PARENT_SCOPE)
endfunction()

if(WIN32)
    version_resource(PTVL_PLUGIN_VERSION_RESOURCE ProtocolToVTCLinker.dll ProtocolToVTCLinker
                     VFT_DLL "Protocol to VTC linker, a plugin for Stellomir ZR")
    version_resource(PTVL_TOOL_VERSION_RESOURCE prtvtc-list.exe prtvtc-list VFT_APP
                     "Makes and checks PRT-VTC lists for the Protocol to VTC linker")
endif()
