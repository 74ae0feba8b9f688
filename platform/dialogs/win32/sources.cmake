# Real modeless dialog windows through the system's dialog manager; their
# keys reach them in any host's message loop. A dialog also draws off screen
# through GDI, as its window looks. An OLE control in place shows its face
# in a child window of its own.
target_link_libraries(pixmura_dialogs PUBLIC user32 gdi32)
set(PIXMURA_BACKEND_SOURCES
  native_window.cpp native_dialogs.cpp dialog_procedure.cpp dialog_template.cpp dialog_controls.cpp
  picture_box.cpp dialog_keys.cpp window_icon.cpp module_instance.cpp dialog_presentation.cpp
  face_window.cpp)
