# cmake -DREADME=... -DGUIDE=... -DVERSION=... -P user_guide.cmake
# The package's user guide: the README's sections for users, between the
# markers "<!-- user guide -->" and "<!-- end of user guide -->", with Windows
# line ends so that Notepad shows it as it is.
file(READ ${README} readme)
set(guide "Protocol to VTC linker ${VERSION}\n\n")
string(REGEX MATCHALL "<!-- user guide -->.*<!-- end of user guide -->" sections "${readme}")
if(NOT sections)
    message(FATAL_ERROR "${README} has no user guide markers")
endif()
foreach(section IN LISTS sections)
    string(REPLACE "<!-- user guide -->" "" section "${section}")
    string(REPLACE "<!-- end of user guide -->" "" section "${section}")
    string(STRIP "${section}" section)
    string(APPEND guide "${section}\n")
endforeach()
string(REPLACE "\r\n" "\n" guide "${guide}")
string(REPLACE "\n" "\r\n" guide "${guide}")
file(WRITE ${GUIDE} "${guide}")
