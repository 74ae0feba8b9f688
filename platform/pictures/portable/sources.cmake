# Our own BMP codec; PNG, JPEG and GIF through Debian's libraries.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
target_link_libraries(pixmura_pictures PUBLIC PNG::PNG JPEG::JPEG GIF::GIF)
set(PIXMURA_BACKEND_SOURCES
  picture_files.cpp
  picture_format.cpp
  file_access.cpp
  picture_pixels.cpp
  bit_fields.cpp
  bmp_header.cpp
  bmp_rle.cpp
  bmp_decoder.cpp
  png_codec.cpp
  jpeg_codec.cpp
  gif_codec.cpp)
