# In the browser the page names the module's folder (hosting/web).
# Both say of the library what the build names (posix/build_identity.cpp).
target_sources(pixmura_app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/posix/build_identity.cpp)
if(PIXMURA_BACKEND STREQUAL "web")
  target_sources(pixmura_app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/web/app_info.cpp)
else()
  target_sources(pixmura_app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/posix/app_info.cpp)
  target_link_libraries(pixmura_app PUBLIC ${CMAKE_DL_LIBS})
endif()
# The registry file is read and written with the pictures' whole-file access.
target_link_libraries(pixmura_hosting PUBLIC pixmura_pictures)
set(PIXMURA_BACKEND_SOURCES
  text_property_bag.cpp message_pump.cpp registry_file.cpp registration.cpp object_creation.cpp
  class_registry.cpp text_lines.cpp binary_interface.cpp)

# The class factory's interface id names the binary interface's version, so a
# library of another interface is refused rather than called.
string(SHA256 digest "pixmura binary interface ${PIXMURA_INTERFACE_VERSION}")
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5"
       pixmura_binary_interface_id "${digest}")
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/posix/binary_interface.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             PIXMURA_BINARY_INTERFACE_ID="${pixmura_binary_interface_id}")
