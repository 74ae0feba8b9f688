# The readers' libraries as Debian ships them.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
target_link_libraries(pixmura_pictures PUBLIC PNG::PNG JPEG::JPEG GIF::GIF)
set(PIXMURA_BACKEND_SOURCES
  picture_files.cpp
  file_access.cpp)
