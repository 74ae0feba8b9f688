# Prints the C++ compiler a toolchain file names and the processor it builds
# for, a line each: cmake -DTOOLCHAIN=FILE -P toolchain_settings.cmake
include(${TOOLCHAIN})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${CMAKE_CXX_COMPILER})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${CMAKE_SYSTEM_PROCESSOR})
