# What both MinGW-w64 toolchain files share; each sets CMAKE_SYSTEM_PROCESSOR
# and PIXMURA_MINGW_TRIPLET first, then includes this file.
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model: std::thread and std::mutex need it, the win32 one has neither.
set(CMAKE_C_COMPILER ${PIXMURA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PIXMURA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PIXMURA_MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW tree only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${PIXMURA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime is linked in, so a program or DLL needs nothing beside it but
# Windows' own DLLs: no libgcc_s, libstdc++ or libwinpthread to ship. Plain
# -static, not winpthread taken whole: that would bring winpthread's own version
# resource into the DLL in place of ours.
set(pixmura_static_runtime "-static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${pixmura_static_runtime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${pixmura_static_runtime}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${pixmura_static_runtime}")
