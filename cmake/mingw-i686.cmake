# Cross build for 32-bit Windows with Debian's MinGW-w64:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
# scripts/setup.sh installs the compilers, widl (i686-w64-mingw32-widl) and
# Wine to run the results.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PIXMURA_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
