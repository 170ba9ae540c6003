# One static library per module folder, built from the folder's sources; its tests, when the
# folder has a tests/ subfolder, form one executable whose cases carry the module's label
# (the folder path with '/' turned into '-'). A big module keeps its files in rooms, subfolders
# named by what their files do; their sources join the same library, so a room is a place to
# look, not a layer: files include one another across rooms by their paths from the tree's root.
#
#   qn_module(<target> DEPS <libs...> [ROOMS <subfolders...>] [SOURCES <extra sources...>])
#
# Paths of the tree's or the build's folders and programs go only to the test files that use
# them, since a path differs from clone to clone and the compiler cache hashes every definition:
# on the whole test program it would make a clean clone preprocess all of its files again before
# finding them in the cache.
#
#   qn_test_paths(FILES <test sources...> DEFINITIONS <NAME="path"...>)
function(qn_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;ROOMS;SOURCES;TEST_DEPS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(room ${ARG_ROOMS})
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${room})
      message(FATAL_ERROR "qn_module(${target}): no room ${room} in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${target} STATIC ${sources} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})

  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "-" label ${rel})
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(test_sources)
      set(test_target ${label}-tests)
      add_executable(${test_target} ${test_sources})
      target_link_libraries(${test_target} PRIVATE ${target} qn_test_main ${ARG_TEST_DEPS})
      gtest_discover_tests(${test_target}
        PROPERTIES LABELS ${label}
        DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()

function(qn_test_paths)
  cmake_parse_arguments(ARG "" "" "FILES;DEFINITIONS" ${ARGN})
  set_property(SOURCE ${ARG_FILES} APPEND PROPERTY COMPILE_DEFINITIONS ${ARG_DEFINITIONS})
endfunction()
