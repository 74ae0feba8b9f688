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
