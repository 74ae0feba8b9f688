set(PIXMURA_BACKEND_SOURCES wide_text.cpp error_results.cpp com_errors.cpp dispatch_parameters.cpp)
