# The real platform: the library's module and version resource, the thread's
# window messages, the registry's classes and OLE's type library registration,
# objects made by COM, and property bags across COM.
target_sources(pixmura_app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/win32/app_info.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/win32/module_file.cpp)
target_link_libraries(pixmura_app PUBLIC version)
target_link_libraries(pixmura_hosting PUBLIC pixmura_pictures ole32 oleaut32 uuid user32 advapi32)
set(PIXMURA_BACKEND_SOURCES
  message_pump.cpp classes_root.cpp registration.cpp type_library_registration.cpp
  com_property_bag.cpp stream_property_bag.cpp container_site.cpp com_hosted_control.cpp extended_control.cpp object_creation.cpp
  class_registry.cpp)
