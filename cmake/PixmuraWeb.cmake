# The web build: the core and the posix platform layer compiled to WebAssembly
# with Debian's emscripten (emcmake cmake ...).

# Errors cross every call as exceptions, as in the other builds.
target_compile_options(pixmura_build_settings INTERFACE -fexceptions)
target_link_options(pixmura_build_settings INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1)

# Node 20's global fetch makes emscripten's loader fetch the .wasm by its path.
set(PIXMURA_NODE_FLAGS --no-experimental-fetch)
find_program(PIXMURA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PIXMURA_NODE} ${PIXMURA_NODE_FLAGS} CACHE STRING
  "Runs the web build's programs" FORCE)
# emcc's optimiser, run when linking, finds its JavaScript parser among
# Debian's node modules.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The picture readers' libraries and the About box's font library, built once
# for emscripten from Debian's sources into a cache folder.
set(PIXMURA_PICTURE_LIBRARIES "$ENV{HOME}/.cache/pixmura/picture-libraries/emscripten"
  CACHE PATH "Static zlib, libpng, libjpeg-turbo, giflib and freetype for emscripten")
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-picture-libs.sh ${CMAKE_TOOLCHAIN_FILE} ${PIXMURA_PICTURE_LIBRARIES}
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the picture libraries could not be built into ${PIXMURA_PICTURE_LIBRARIES}")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${PIXMURA_PICTURE_LIBRARIES})
