# The object of the portable automation runtime, and the exports it finds.
set(PIXMURA_BACKEND_SOURCES pixmura_object.cpp library_exports.cpp)
