# Shared compile settings and a helper that declares one subsystem of the library.

include(${CMAKE_CURRENT_LIST_DIR}/PixmuraBackend.cmake)

add_library(pixmura_build_settings INTERFACE)
target_compile_options(pixmura_build_settings INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 warns wrongly about std::string's own copies at -O3 (its bug 105329).
target_compile_options(pixmura_build_settings INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
# Calls between the library's own functions, exported ones included, bind inside
# the library, so small helpers inline instead of going through the PLT.
if(PIXMURA_BACKEND STREQUAL "posix")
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
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)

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
  pixmura_floor(${name})
endfunction()

# pixmura_backend_sources(TARGET): adds the chosen backend's sources, listed in
# the area's <backend>/sources.cmake as PIXMURA_BACKEND_SOURCES.
function(pixmura_backend_sources target)
  set(PIXMURA_BACKEND_SOURCES)
  include(${CMAKE_CURRENT_SOURCE_DIR}/${PIXMURA_BACKEND_BASE}/sources.cmake)
  list(TRANSFORM PIXMURA_BACKEND_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/${PIXMURA_BACKEND_BASE}/)
  target_sources(${target} PRIVATE ${PIXMURA_BACKEND_SOURCES})
endfunction()

# The floors. Each library target of the sources sees, besides the public
# headers, only its own folder and the folders of the floors it links, through
# a folder of links in the build tree (views/TARGET): an include of any other
# folder of the project does not compile. What stands on no floor (tests,
# benchmarks, fuzz targets, the build's tools) sees the whole tree, which its
# folder's CMake file adds.
set_property(GLOBAL PROPERTY PIXMURA_FLOORS "")

# pixmura_floor(TARGET): TARGET is a floor, its folder the current source folder.
function(pixmura_floor target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${target} PROPERTY PIXMURA_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY PIXMURA_FLOORS ${target})
endfunction()

# The folders TARGET sees: its own and those of every floor below it.
function(pixmura_floor_folders target out)
  get_property(floors GLOBAL PROPERTY PIXMURA_FLOORS)
  get_target_property(folders ${target} PIXMURA_FOLDER)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link IN_LIST floors)
      pixmura_floor_folders(${link} below)
      list(APPEND folders ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Made once every floor has named its links, at the end of the top folder.
function(pixmura_make_floor_views)
  get_property(floors GLOBAL PROPERTY PIXMURA_FLOORS)
  foreach(target IN LISTS floors)
    pixmura_floor_folders(${target} folders)
    set(view ${PROJECT_BINARY_DIR}/views/${target})
    file(REMOVE_RECURSE ${view})
    foreach(folder IN LISTS folders)
      # A folder inside one already seen is seen through it.
      if(NOT EXISTS ${view}/${folder})
        get_filename_component(parent ${view}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
      endif()
    endforeach()
    target_include_directories(${target} PRIVATE ${view})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL pixmura_make_floor_views)
