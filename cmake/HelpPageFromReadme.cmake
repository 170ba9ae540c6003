# Writes the help page the program's Help commands open from the README's "Using the program"
# section, so that the two never tell a user different things.
# Usage: cmake -DREADME=path/README.md -DOUT=path/index.html -P HelpPageFromReadme.cmake
# The section's Markdown is the small part this script knows: "###" headings, paragraphs, "-" and
# "1." lists whose items may go on over indented lines, fenced code, `code` and **bold**.

file(READ "${README}" readme)
string(FIND "${readme}" "\n## Using the program\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no \"## Using the program\" section")
endif()
string(SUBSTRING "${readme}" ${start} -1 section)
string(LENGTH "\n## Using the program\n" heading_length)
string(SUBSTRING "${section}" ${heading_length} -1 section)
string(FIND "${section}" "\n## " end)
if(NOT end EQUAL -1)
  string(SUBSTRING "${section}" 0 ${end} section)
endif()

function(inline_markup text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REGEX REPLACE "`([^`]+)`" "<code>\\1</code>" text "${text}")
  string(REGEX REPLACE "\\*\\*([^*]+)\\*\\*" "<b>\\1</b>" text "${text}")
  string(REPLACE "@SEMICOLON@" "&#59;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Semicolons would split CMake's lists of lines: they travel as a mark, written back as text.
string(REPLACE ";" "@SEMICOLON@" section "${section}")
string(REPLACE "\n" ";" lines "${section};")

set(html "")
set(block "")       # the paragraph or list item being gathered
set(list_kind "")   # ul or ol while a list is open
set(in_code FALSE)

macro(flush_block)
  if(NOT block STREQUAL "")
    inline_markup("${block}" marked)
    if(list_kind STREQUAL "")
      string(APPEND html "<p>${marked}</p>\n")
    else()
      string(APPEND html "  <li>${marked}</li>\n")
    endif()
    set(block "")
  endif()
endmacro()
macro(close_list)
  flush_block()
  if(NOT list_kind STREQUAL "")
    string(APPEND html "</${list_kind}>\n")
    set(list_kind "")
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(in_code)
    if(line MATCHES "^```")
      string(APPEND html "</pre>\n")
      set(in_code FALSE)
    else()
      inline_markup("${line}" marked)
      string(REGEX REPLACE "<code>|</code>|<b>|</b>" "" marked "${marked}")
      string(APPEND html "${marked}\n")
    endif()
  elseif(line MATCHES "^```")
    close_list()
    string(APPEND html "<pre>")
    set(in_code TRUE)
  elseif(line MATCHES "^### (.*)$")
    close_list()
    inline_markup("${CMAKE_MATCH_1}" marked)
    string(APPEND html "<h2>${marked}</h2>\n")
  elseif(line STREQUAL "")
    close_list()
  elseif(line MATCHES "^- (.*)$")
    flush_block()
    if(NOT list_kind STREQUAL "ul")
      close_list()
      string(APPEND html "<ul>\n")
      set(list_kind "ul")
    endif()
    set(block "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[0-9]+\\. (.*)$")
    flush_block()
    if(NOT list_kind STREQUAL "ol")
      close_list()
      string(APPEND html "<ol>\n")
      set(list_kind "ol")
    endif()
    set(block "${CMAKE_MATCH_1}")
  else()
    string(STRIP "${line}" stripped)
    if(block STREQUAL "")
      set(block "${stripped}")
    else()
      string(APPEND block " ${stripped}")
    endif()
  endif()
endforeach()
close_list()

file(WRITE "${OUT}" "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>Quillon Case Entry and Maintenance - Help</title>
<style>
  body { font-family: sans-serif; max-width: 46em; margin: 2em auto; padding: 0 1em; line-height: 1.45; color: #222; }
  h1 { font-size: 1.5em; color: #800000; }
  h2 { font-size: 1.15em; margin-top: 1.6em; color: #800000; }
  pre { background: #f4f4f4; padding: 0.5em; }
</style>
</head>
<body>
<h1>Quillon Case Entry and Maintenance</h1>
${html}
<p>For assistance, please contact Vantor, Inc.</p>
</body>
</html>
")
