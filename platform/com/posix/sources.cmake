# The portable build has no COM.
set(PIXMURA_BACKEND_SOURCES)
