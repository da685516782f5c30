# cmake -DCMARK_GFM=... -DGUIDE=... -DHTML=... -DVERSION=... -P guide_html.cmake
# The user guide as a web page: the plain-text guide is Markdown, rendered by
# cmark-gfm with its table extension so that tables read as tables.
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${CMARK_GFM} --extension table --to html ${GUIDE}
    OUTPUT_VARIABLE body RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmark-gfm could not render ${GUIDE}: ${errors}")
endif()
# The guide's first line, its title, heads the page.
string(REPLACE "<p>Protocol to VTC linker ${VERSION}</p>" "<h1>Protocol to VTC linker ${VERSION}</h1>"
       body "${body}")
set(page "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>Protocol to VTC linker ${VERSION}: user guide</title>
<style>
body { font-family: sans-serif; max-width: 50em; margin: 2em auto; padding: 0 1em; line-height: 1.4; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 0.2em 0.5em; vertical-align: top; text-align: left; }
code, pre { background: #f3f3f3; }
pre { padding: 0.5em; overflow-x: auto; }
</style>
</head>
<body>
${body}</body>
</html>
")
file(WRITE ${HTML} "${page}")
