# Runs a program of the cross build under Wine, in a fresh prefix of its own
# that is removed afterwards, so that neither ~/.wine nor an earlier run takes
# part; WINEARCH is the prefix's kind, win32 or win64 as the program is built:
#   cmake -DPROGRAM=FILE -DWINEARCH=win64 -DWORKING_DIRECTORY=DIR [-DARGUMENTS=A;B;...] -P run_in_wine.cmake
# Output goes to a log file: Wine's helper processes outlive the program and
# hold on to its output, which a pipe would wait for.
foreach(tool wine wineboot wineserver mktemp)
  find_program(${tool}_program ${tool})
  if(NOT ${tool}_program)
    message(FATAL_ERROR "${tool} is not installed (scripts/setup.sh installs Wine)")
  endif()
endforeach()

# Debian's wine starts a 64-bit program only where its 64-bit loader is installed.
if(WINEARCH STREQUAL win64)
  find_program(wine64_program wine64 PATHS /usr/lib/wine)
  if(NOT wine64_program)
    message(FATAL_ERROR "wine64 is not installed (scripts/setup.sh installs it)")
  endif()
endif()

execute_process(COMMAND ${mktemp_program} -d -t pixmura-wine-XXXXXX
  OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ENV{WINEPREFIX} ${prefix})
set(ENV{WINEARCH} ${WINEARCH})
set(ENV{WINEDEBUG} -all)
# No offer to install Mono or Gecko, which a console program never needs.
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
get_filename_component(name ${PROGRAM} NAME_WE)
set(log ${WORKING_DIRECTORY}/${name}.log)

function(run_or_fail what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORKING_DIRECTORY}
    OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE result TIMEOUT 240)
  if(NOT result EQUAL 0)
    file(READ ${log} output)
    execute_process(COMMAND ${wineserver_program} -k)
    file(REMOVE_RECURSE ${prefix})
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
endfunction()

run_or_fail("wineboot -i" ${wineboot_program} -i)
run_or_fail("${name}" ${wine_program} ${PROGRAM} ${ARGUMENTS})
execute_process(COMMAND ${wineserver_program} -k)
execute_process(COMMAND ${wineserver_program} -w)
file(REMOVE_RECURSE ${prefix})
