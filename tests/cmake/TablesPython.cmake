# The Python that reads the built binaries' import and export tables: one that
# finds pefile and pyelftools. Debian's packages of them (scripts/install-deps)
# are read by the system's Python only, and a Python of one's own (pyenv's, a
# virtual environment's) may come first on the PATH.
set(PTVL_TABLES_PYTHON ${Python3_EXECUTABLE})
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import pefile, elftools"
                RESULT_VARIABLE tables_readers_missing OUTPUT_QUIET ERROR_QUIET)
if(tables_readers_missing AND EXISTS /usr/bin/python3)
    set(PTVL_TABLES_PYTHON /usr/bin/python3)
endif()
