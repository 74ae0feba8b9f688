# Prints the IDL that widl compiles into the interfaces' C++ header:
#   cmake -DWINE=wine -DPREFIX=folder -DPROGRAM=print_idl.exe -DOUTPUT=file.idl -P header_idl.cmake
# The printer runs under Wine in the build's own prefix, made on first use; its
# output goes to files, not pipes, since Wine's helper processes outlive it and
# hold pipes open. widl would write each defaultvalue of a pointer parameter as a
# C++ default argument, which C++ refuses; the defaults belong to the type
# library alone, so the header's IDL leaves them out.
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEARCH} win32)
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
execute_process(COMMAND ${WINE} ${PROGRAM} --widl
  OUTPUT_FILE ${OUTPUT}.printed ERROR_FILE ${OUTPUT}.log RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(READ ${OUTPUT}.log messages)
  message(FATAL_ERROR "${PROGRAM} --widl under Wine failed (${result}):\n${messages}")
endif()
file(READ ${OUTPUT}.printed idl)
string(REGEX REPLACE ", defaultvalue\\([^)]*\\)" "" idl "${idl}")
file(WRITE ${OUTPUT} "${idl}")
