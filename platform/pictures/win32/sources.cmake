# The readers' libraries have no MinGW builds in Debian: built from Debian's
# sources for this toolchain, once, into a cache folder, and linked in statically.
set(PIXMURA_PICTURE_LIBRARIES
  "$ENV{HOME}/.cache/pixmura/picture-libraries/${PIXMURA_MINGW_TRIPLET}"
  CACHE PATH "Static zlib, libpng, libjpeg-turbo and giflib for this toolchain")
execute_process(
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../../scripts/build-picture-libs.sh ${CMAKE_TOOLCHAIN_FILE} ${PIXMURA_PICTURE_LIBRARIES}
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the picture libraries could not be built into ${PIXMURA_PICTURE_LIBRARIES}")
endif()
target_include_directories(pixmura_pictures SYSTEM PUBLIC ${PIXMURA_PICTURE_LIBRARIES}/include)
target_link_libraries(pixmura_pictures PUBLIC
  ${PIXMURA_PICTURE_LIBRARIES}/lib/libpng.a ${PIXMURA_PICTURE_LIBRARIES}/lib/libjpeg.a
  ${PIXMURA_PICTURE_LIBRARIES}/lib/libgif.a ${PIXMURA_PICTURE_LIBRARIES}/lib/libz.a)
# OLE's pictures: the pictures of this build, made from the readers' pixels,
# and the readers of metafiles.
target_link_libraries(pixmura_pictures PUBLIC oleaut32 ole32 uuid gdi32)
set(PIXMURA_BACKEND_SOURCES ole_picture.cpp com_pictures.cpp picture_files.cpp file_access.cpp)
