# Prints the C++ compiler a toolchain file names: cmake -DTOOLCHAIN=FILE -P toolchain_compiler.cmake
include(${TOOLCHAIN})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${CMAKE_CXX_COMPILER})
