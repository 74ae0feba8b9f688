# The control as a COM object and an OLE control: the dual interface, events,
# error objects, in-place activation, drawing and persistence, the class
# factory, self-registration and the four exports.
#
# The dual interface's C++ declaration comes from the interface table itself:
# the IDL printer, a Windows program of this build, runs under Wine, and widl
# compiles what it prints into a header, so the vtable follows the interface
# order.
find_program(PIXMURA_WINE wine REQUIRED)
find_program(PIXMURA_WINEBOOT wineboot REQUIRED)
find_program(PIXMURA_WINESERVER wineserver REQUIRED)
find_program(PIXMURA_WIDL NAMES ${PIXMURA_MINGW_TRIPLET}-widl widl REQUIRED)
find_path(PIXMURA_IDL_IMPORTS oaidl.idl PATHS /usr/include/wine/wine/windows
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(pixmura_com_folder ${CMAKE_CURRENT_BINARY_DIR}/win32)
set(pixmura_printed_idl ${pixmura_com_folder}/pixmura_header.idl)
set(pixmura_com_header ${pixmura_com_folder}/pixmura_idl.h)
add_custom_command(OUTPUT ${pixmura_printed_idl}
  COMMAND ${CMAKE_COMMAND} -DWINE=${PIXMURA_WINE} -DWINEBOOT=${PIXMURA_WINEBOOT} -DWINESERVER=${PIXMURA_WINESERVER}
    -DPROGRAM=$<TARGET_FILE:pixmura_print_idl> -DOUTPUT=${pixmura_printed_idl}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/win32/header_idl.cmake
  DEPENDS pixmura_print_idl ${CMAKE_CURRENT_SOURCE_DIR}/win32/header_idl.cmake
  COMMENT "Printing the interface description as IDL under Wine")
add_custom_command(OUTPUT ${pixmura_com_header}
  COMMAND ${PIXMURA_WIDL} -h -I ${PIXMURA_IDL_IMPORTS} -o ${pixmura_com_header} ${pixmura_printed_idl}
  DEPENDS ${pixmura_printed_idl}
  COMMENT "Compiling the interface description into a C++ header with widl")
target_sources(pixmura_control PRIVATE ${pixmura_com_header})
target_include_directories(pixmura_control PRIVATE ${pixmura_com_folder})
target_link_libraries(pixmura_control PUBLIC ole32 oleaut32 uuid)

set(PIXMURA_BACKEND_SOURCES
  interface_ids.cpp com_arguments.cpp call_arguments.cpp function_description.cpp event_sink.cpp
  connection_points.cpp pixmura_site.cpp face_window.cpp pixmura_com_object.cpp pixmura_ole_control.cpp
  class_factory.cpp server_registration.cpp library_exports.cpp)
