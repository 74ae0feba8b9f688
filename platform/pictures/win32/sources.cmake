# OLE's own picture loading, as Windows hosts load pictures; our BMP encoder;
# PNG through the imaging component.
target_link_libraries(pixmura_pictures PUBLIC oleaut32 ole32 uuid windowscodecs gdi32)
set(PIXMURA_BACKEND_SOURCES ole_picture.cpp com_pictures.cpp picture_files.cpp file_access.cpp image_encoder.cpp)
