set(PIXMURA_BACKEND_SOURCES device_context.cpp block_transfer.cpp surface.cpp surface_pictures.cpp screen.cpp)
