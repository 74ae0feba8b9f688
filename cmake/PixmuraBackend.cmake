# The one choice of backend: the toolchain says which platform the build is for,
# and every CMake file reads PIXMURA_BACKEND instead of asking the toolchain.
#   posix  our own platform layer (Linux, the default)
#   win32  Windows itself (the MinGW cross builds, cmake/mingw-*.cmake)
#   web    the posix layer in WebAssembly, the browser where it differs (emcmake)
include_guard(GLOBAL)

if(WIN32)
  set(pixmura_toolchain_backend win32)
elseif(EMSCRIPTEN)
  set(pixmura_toolchain_backend web)
else()
  set(pixmura_toolchain_backend posix)
endif()

# Build folders configured before the choice had this name keep a cache entry
# PIXMURA_PLATFORM (once "portable", the posix backend's old name): a value
# that names this toolchain's backend is taken over, any other is refused.
if(DEFINED CACHE{PIXMURA_PLATFORM})
  set(pixmura_old_choice $CACHE{PIXMURA_PLATFORM})
  if(pixmura_old_choice STREQUAL "portable")
    set(pixmura_old_choice posix)
  endif()
  if(NOT pixmura_old_choice STREQUAL pixmura_toolchain_backend)
    message(FATAL_ERROR "This build folder chose the backend PIXMURA_PLATFORM="
      "$CACHE{PIXMURA_PLATFORM}, but its toolchain builds the ${pixmura_toolchain_backend} "
      "backend. The backend follows the toolchain: configure a fresh build folder, or "
      "remove PIXMURA_PLATFORM from this one's CMakeCache.txt.")
  endif()
  message(STATUS "PIXMURA_PLATFORM=$CACHE{PIXMURA_PLATFORM} from an older configuration: "
    "the backend is ${pixmura_toolchain_backend}")
  unset(PIXMURA_PLATFORM CACHE)
endif()

if(DEFINED PIXMURA_BACKEND AND NOT PIXMURA_BACKEND STREQUAL pixmura_toolchain_backend)
  message(FATAL_ERROR "PIXMURA_BACKEND=${PIXMURA_BACKEND}, but the toolchain builds the "
    "${pixmura_toolchain_backend} backend: the backend follows the toolchain (posix natively, "
    "win32 with cmake/mingw-i686.cmake or cmake/mingw-x86_64.cmake, web with emcmake)")
endif()
set(PIXMURA_BACKEND ${pixmura_toolchain_backend})
# The backend a platform area's sources come from when it has no folder of the
# chosen one: the web build is the posix layer where the browser does not differ.
if(PIXMURA_BACKEND STREQUAL "web")
  set(PIXMURA_BACKEND_BASE posix)
else()
  set(PIXMURA_BACKEND_BASE ${PIXMURA_BACKEND})
endif()
