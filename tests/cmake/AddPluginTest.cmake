# add_plugin_test(NAME name [LOCALE locale] [OTHER_USER] COMMAND ...): a test
# that, in the Windows builds, runs under Wine in the build folder's one
# private prefix, 32- or 64-bit as the build (PTVL_WINEARCH, from the
# toolchain file). Wine takes the ANSI code page from the locale: de_DE.UTF-8
# gives 1252, ru_RU.UTF-8 1251, ja_JP.UTF-8 932.
# OTHER_USER: the test also runs programs as the user nobody (when run by
# root), in that user's own prefix, named by PTVL_OTHER_USER_WINEPREFIX.
set(PTVL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(PTVL_OTHER_USER_WINEPREFIX ${CMAKE_BINARY_DIR}/other-user/wineprefix)
set(PTVL_OTHER_USER 65534)
# The Python drivers of end-to-end tests run natively and get PTVL_WINE_RUN,
# empty natively, to start the target's programs with.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(PTVL_WINE_RUN "")

if(CMAKE_CROSSCOMPILING AND WIN32)
    set(PTVL_WINE_RUN ${PROJECT_SOURCE_DIR}/cmake/wine-run)
    add_test(NAME wine_prefix_create
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix create ${PTVL_WINEPREFIX} ${PTVL_WINEARCH})
    add_test(NAME wine_prefix_stop
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix stop ${PTVL_WINEPREFIX} ${PTVL_WINEARCH})
    set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine)
    set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine)
    # Booting a prefix takes some twenty seconds: the other user's is booted
    # once, for every test that needs it, rather than by each test.
    add_test(NAME wine_prefix_other_user_create
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix create ${PTVL_OTHER_USER_WINEPREFIX}
                ${PTVL_WINEARCH} ${PTVL_OTHER_USER})
    add_test(NAME wine_prefix_other_user_stop
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix stop ${PTVL_OTHER_USER_WINEPREFIX}
                ${PTVL_WINEARCH} ${PTVL_OTHER_USER})
    set_tests_properties(wine_prefix_other_user_create PROPERTIES FIXTURES_SETUP wine_other_user)
    set_tests_properties(wine_prefix_other_user_stop PROPERTIES FIXTURES_CLEANUP wine_other_user)
endif()

# CODE_PAGE: the code page the test's programs must find themselves in; a
# suite that checks it (PTVL_EXPECTED_CODE_PAGE) fails where it is another.
function(add_plugin_test)
    cmake_parse_arguments(ARG "OTHER_USER" "NAME;LOCALE;CODE_PAGE" "COMMAND" ${ARGN})
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
    if(NOT ARG_LOCALE)
        set(ARG_LOCALE de_DE.UTF-8)
    endif()
    if(CMAKE_CROSSCOMPILING AND WIN32)
        set_tests_properties(${ARG_NAME} PROPERTIES
            FIXTURES_REQUIRED wine
            ENVIRONMENT "PTVL_WINEPREFIX=${PTVL_WINEPREFIX};WINEARCH=${PTVL_WINEARCH};LANG=${ARG_LOCALE};LC_ALL=${ARG_LOCALE}")
        if(ARG_OTHER_USER)
            set_property(TEST ${ARG_NAME} APPEND PROPERTY FIXTURES_REQUIRED wine_other_user)
            set_property(TEST ${ARG_NAME} APPEND PROPERTY ENVIRONMENT
                         "PTVL_OTHER_USER_WINEPREFIX=${PTVL_OTHER_USER_WINEPREFIX}")
        endif()
    endif()
    if(ARG_CODE_PAGE)
        set_property(TEST ${ARG_NAME} APPEND PROPERTY ENVIRONMENT
                     "PTVL_EXPECTED_CODE_PAGE=${ARG_CODE_PAGE}")
    endif()
endfunction()
