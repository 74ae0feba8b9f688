set(PIXMURA_BACKEND_SOURCES block_transfer.cpp surface.cpp screen.cpp)
