target_sources(pixmura_app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/portable/app_info.cpp)
target_link_libraries(pixmura_app PUBLIC ${CMAKE_DL_LIBS})
set(PIXMURA_BACKEND_SOURCES
  property_bag.cpp message_pump.cpp registry_file.cpp object_creation.cpp
  class_registry.cpp)
