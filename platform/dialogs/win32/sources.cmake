# Real modeless dialog windows through the system's dialog manager; their
# keys reach them in any host's message loop.
target_link_libraries(pixmura_dialogs PUBLIC user32 gdi32)
set(PIXMURA_BACKEND_SOURCES
  native_window.cpp native_dialogs.cpp dialog_procedure.cpp dialog_template.cpp dialog_controls.cpp
  picture_box.cpp dialog_keys.cpp window_icon.cpp module_instance.cpp)
