set(PIXMURA_BACKEND_SOURCES device_context.cpp pixel_buffer.cpp block_transfer.cpp surface.cpp surface_pictures.cpp screen.cpp)
# The transfers' row loops are the hot path: vectorised in every optimised build,
# not only where the build type's own level does it.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/block_transfer.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3>")
