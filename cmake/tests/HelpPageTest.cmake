# The help page made from a small README: its section's headings, lists, code and marks become
# HTML, and nothing after the section does. Run by ctest with -DSCRIPT, -DFIXTURES and -DWORK.
execute_process(COMMAND ${CMAKE_COMMAND} -DREADME=${FIXTURES}/help-readme.md -DOUT=${WORK}/help.html -P ${SCRIPT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the help page was not made")
endif()
file(READ ${WORK}/help.html page)
string(FIND "${page}" "<h1>" start)
string(FIND "${page}" "</body>" end)
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${page}" ${start} ${length} body)
file(READ ${FIXTURES}/help-expected.html expected)
if(NOT body STREQUAL expected)
  message(FATAL_ERROR "the help page's body differs from the expected one:\n${body}")
endif()
