set(PIXMURA_BACKEND_SOURCES block_transfer.cpp surface.cpp surface_extents.cpp surface_pictures.cpp screen.cpp)
