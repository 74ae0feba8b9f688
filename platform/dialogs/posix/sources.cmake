# Modeless dialog windows: a model a host presents, and its rendering with a
# Debian font through FreeType.
find_package(Freetype REQUIRED)
target_link_libraries(pixmura_dialogs PUBLIC Freetype::Freetype)
set(PIXMURA_BACKEND_SOURCES native_window.cpp dialog_font.cpp dialog_render.cpp
  dialog_presentation.cpp)
