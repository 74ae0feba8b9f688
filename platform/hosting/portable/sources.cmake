target_sources(pixmura_app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/portable/app_info.cpp)
target_link_libraries(pixmura_app PUBLIC ${CMAKE_DL_LIBS})
# The registry file is read and written with the pictures' whole-file access.
target_link_libraries(pixmura_hosting PUBLIC pixmura_pictures)
set(PIXMURA_BACKEND_SOURCES
  text_property_bag.cpp message_pump.cpp registry_file.cpp registration.cpp object_creation.cpp
  class_registry.cpp text_lines.cpp)
