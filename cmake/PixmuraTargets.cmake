# Shared compile settings and a helper that declares one subsystem of the library.

# Which implementation of the platform layer the build uses: our own portable
# one, or Windows itself (the MinGW cross build).
if(WIN32)
  set(pixmura_default_platform win32)
else()
  set(pixmura_default_platform portable)
endif()
set(PIXMURA_PLATFORM ${pixmura_default_platform} CACHE STRING "Platform backend: portable or win32")
set_property(CACHE PIXMURA_PLATFORM PROPERTY STRINGS portable win32)

add_library(pixmura_build_settings INTERFACE)
target_compile_options(pixmura_build_settings INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 warns wrongly about std::string's own copies at -O3 (its bug 105329).
target_compile_options(pixmura_build_settings INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
# Calls between the library's own functions, exported ones included, bind inside
# the library, so small helpers inline instead of going through the PLT.
if(NOT WIN32 AND NOT EMSCRIPTEN)
  target_compile_options(pixmura_build_settings INTERFACE -fno-semantic-interposition)
endif()
if(PIXMURA_WARNINGS_AS_ERRORS)
  target_compile_options(pixmura_build_settings INTERFACE -Werror)
endif()
if(PIXMURA_SANITIZE)
  target_compile_options(pixmura_build_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pixmura_build_settings INTERFACE -fsanitize=address,undefined)
endif()
if(PIXMURA_FUZZ)
  # Coverage for libFuzzer everywhere; the fuzz targets link its driver.
  target_compile_options(pixmura_build_settings INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pixmura_build_settings INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(pixmura_build_settings INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)

# pixmura_subsystem(NAME SOURCES sources... [LINKS libs...])
# Each subsystem is an object library compiled once, with only the public API
# visible; the shared library and the static core for the tests take them all.
set_property(GLOBAL PROPERTY PIXMURA_SUBSYSTEMS "")
function(pixmura_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC pixmura_build_settings ${ARG_LINKS})
  target_compile_definitions(${name} PRIVATE PIXMURA_BUILDING_LIBRARY)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY PIXMURA_SUBSYSTEMS ${name})
endfunction()

# pixmura_backend_sources(TARGET): adds the chosen backend's sources, listed in
# the area's <backend>/sources.cmake as PIXMURA_BACKEND_SOURCES.
function(pixmura_backend_sources target)
  set(PIXMURA_BACKEND_SOURCES)
  include(${CMAKE_CURRENT_SOURCE_DIR}/${PIXMURA_PLATFORM}/sources.cmake)
  list(TRANSFORM PIXMURA_BACKEND_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/${PIXMURA_PLATFORM}/)
  target_sources(${target} PRIVATE ${PIXMURA_BACKEND_SOURCES})
endfunction()
