# The unit tests of the browser build: GoogleTest built from Debian's source package
# (libgtest-dev ships it), each test program a wasm one that node runs with the source tree mounted (tests/web/node-files.js).
# tools/web-test/unit.js runs them, leaving out (and counting) those tests/web/not-in-node.txt names.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
# Sources tests/web/not-in-node.txt leaves out: "file PATH  reason" and "include NAME  reason".
file(STRINGS ${CMAKE_SOURCE_DIR}/tests/web/not-in-node.txt marks REGEX "^(file|include) ")
file(GLOB_RECURSE all_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
set(IRONPULSE_WEB_LEFT_OUT "")
foreach(line ${marks})
  string(REGEX REPLACE "^([a-z]+) +([^ ]+).*$" "\\1;\\2" mark "${line}")
  list(GET mark 0 kind)
  list(GET mark 1 what)
  if(kind STREQUAL "file")
    list(APPEND IRONPULSE_WEB_LEFT_OUT ${CMAKE_SOURCE_DIR}/tests/${what})
  else()
    foreach(src ${all_test_sources})
      file(STRINGS ${src} hits REGEX "#include +[<\"]([^>\"]*/)?${what}[>\"]")
      if(hits)
        list(APPEND IRONPULSE_WEB_LEFT_OUT ${src})
      endif()
    endforeach()
  endif()
endforeach()

function(ironpulse_web_test target)
  target_link_libraries(${target} PRIVATE SQLite::SQLite3)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/web/NoNamespaces.cpp)
  target_compile_definitions(${target} PRIVATE IRONPULSE_BINARY="${CMAKE_BINARY_DIR}/index.html"
                             IRONPULSE_CRASH_SCRIPTS="${CMAKE_CURRENT_SOURCE_DIR}/crash")
  target_link_options(${target} PRIVATE "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tests/web/node-files.js" -lnodefs.js
                      -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sFETCH=1 -sFORCE_FILESYSTEM=1
                      -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
                      -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
endfunction()
