# PTVL_UTF8_CODE_PAGE_RESOURCE: linked into a Windows test program, it runs
# the program in code page 65001, as Windows runs every program when its
# system-wide UTF-8 setting is on. The product's binaries never carry it.
if(WIN32)
    set(PTVL_UTF8_MANIFEST ${PROJECT_SOURCE_DIR}/cmake/windows/utf8_code_page.manifest)
    set(PTVL_UTF8_CODE_PAGE_RESOURCE ${CMAKE_BINARY_DIR}/generated/utf8_code_page.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/utf8_code_page.rc.in
                   ${PTVL_UTF8_CODE_PAGE_RESOURCE} @ONLY)
endif()
