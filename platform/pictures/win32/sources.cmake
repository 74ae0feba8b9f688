# OLE's own picture loading, as Windows hosts load pictures; our BMP encoder.
target_link_libraries(pixmura_pictures PUBLIC oleaut32 ole32 gdi32)
set(PIXMURA_BACKEND_SOURCES ole_picture.cpp picture_files.cpp file_access.cpp)
