# Shared compile settings and a helper that declares one internal subsystem library.

add_library(pixmura_build_settings INTERFACE)
target_compile_options(pixmura_build_settings INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 warns wrongly about std::string's own copies at -O3 (its bug 105329).
target_compile_options(pixmura_build_settings INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
if(PIXMURA_WARNINGS_AS_ERRORS)
  target_compile_options(pixmura_build_settings INTERFACE -Werror)
endif()
if(PIXMURA_SANITIZE)
  target_compile_options(pixmura_build_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pixmura_build_settings INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(pixmura_build_settings INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)

# pixmura_subsystem(NAME sources... [LINKS libs...])
# Each subsystem is a static library of position-independent objects; the shared
# library pixmura takes them all whole, and tests link only what they exercise.
function(pixmura_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC pixmura_build_settings ${ARG_LINKS})
endfunction()
