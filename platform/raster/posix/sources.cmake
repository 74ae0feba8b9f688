set(PIXMURA_BACKEND_SOURCES device_context.cpp pixel_buffer.cpp block_transfer.cpp surface.cpp surface_pictures.cpp screen.cpp)
# The transfers' row loops are the hot path: vectorised in every optimised build,
# not only where the build type's own level does it. Their inner loops are a few
# instructions: aligned, each fits one fetch window wherever the code lands
# (unaligned, a change elsewhere in the file cost the AND and XOR rows 20%).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/block_transfer.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3;-falign-loops=32>")
