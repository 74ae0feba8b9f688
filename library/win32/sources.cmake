# The control as a COM object and an OLE control: the dual interface, events,
# error objects, in-place activation, drawing and persistence, the class
# factory, self-registration and the four exports.
#
# The dual interface's C++ declaration comes from the interface table itself,
# written with the type library (tools/typelib).
target_link_libraries(pixmura_entry PUBLIC pixmura_com_interface ole32 oleaut32 uuid)

set(PIXMURA_BACKEND_SOURCES
  interface_ids.cpp com_arguments.cpp function_description.cpp event_sink.cpp
  connection_points.cpp pixmura_site.cpp pixmura_com_object.cpp pixmura_ole_control.cpp
  class_factory.cpp server_registration.cpp library_exports.cpp)
