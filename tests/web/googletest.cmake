# GoogleTest for the web build, from the sources Debian's googletest package
# installs, as the Windows checks build it. The test programs run under node
# and read the checkout's files where they lie (NODERAWFS).
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
  target_compile_options(${library} PRIVATE -fexceptions)
  # Linked without binaryen's heavier passes: six times quicker to link, the
  # compiled code as optimised as the module's.
  target_link_options(${library} INTERFACE -fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -O1)
endforeach()

# A test program of the web build runs as one test, all its cases in one node
# process (tests/web/run_gtest.py), its GoogleTest report in gtest-reports/.
function(pixmura_web_test_program target)
  # Unoptimised: emscripten compiles test code at -O1 in 1.7 times as long, and
  # the programs run for seconds either way.
  target_compile_options(${target} PRIVATE -O0)
  # GoogleTest's headers took a fifth of each test file's compile time.
  target_precompile_headers(${target} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
  add_test(NAME ${target}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/run_gtest.py
            ${PROJECT_BINARY_DIR}/gtest-reports/${target}.xml
            ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}>)
  set_tests_properties(${target} PROPERTIES TIMEOUT 300)
endfunction()
