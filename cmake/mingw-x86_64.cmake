# Cross build for 64-bit Windows with Debian's MinGW-w64:
#   cmake -S . -B build-win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
# scripts/setup.sh installs the compilers and a Wine that runs 64-bit programs
# (wine64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PIXMURA_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
