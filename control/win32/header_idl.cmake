# Prints the IDL that widl compiles into the interfaces' C++ header:
#   cmake -DWINE=wine -DWINEBOOT=wineboot -DWINESERVER=wineserver -DPROGRAM=print_idl.exe
#         -DOUTPUT=file.idl -P header_idl.cmake
# The printer runs under Wine in a fresh 32-bit prefix of its own, removed
# afterwards; output goes to files, not pipes, since Wine's helper processes
# outlive the program and hold pipes open. widl would write each defaultvalue
# of a pointer parameter as a C++ default argument, which C++ refuses; the
# defaults belong to the type library alone, so the header's IDL leaves them out.
string(RANDOM LENGTH 12 suffix)
set(prefix $ENV{TMPDIR})
if(NOT prefix)
  set(prefix /tmp)
endif()
set(prefix ${prefix}/pixmura-idl-${suffix})
set(ENV{WINEPREFIX} ${prefix})
set(ENV{WINEARCH} win32)
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")

function(run_or_fail what)
  execute_process(COMMAND ${ARGN} OUTPUT_FILE ${OUTPUT}.printed ERROR_FILE ${OUTPUT}.log RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(READ ${OUTPUT}.log messages)
    execute_process(COMMAND ${WINESERVER} -k)
    file(REMOVE_RECURSE ${prefix})
    message(FATAL_ERROR "${what} under Wine failed (${result}):\n${messages}")
  endif()
endfunction()

run_or_fail("wineboot -i" ${WINEBOOT} -i)
run_or_fail("${PROGRAM} --widl" ${WINE} ${PROGRAM} --widl)
execute_process(COMMAND ${WINESERVER} -k)
execute_process(COMMAND ${WINESERVER} -w)
file(REMOVE_RECURSE ${prefix})

file(READ ${OUTPUT}.printed idl)
string(REGEX REPLACE ", defaultvalue\\([^)]*\\)" "" idl "${idl}")
file(WRITE ${OUTPUT} "${idl}")
