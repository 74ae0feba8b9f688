# Values are OLE's VARIANTs; objects cross COM as IDispatch both ways.
target_link_libraries(pixmura_automation PUBLIC pixmura_com oleaut32 ole32 uuid)
set(PIXMURA_BACKEND_SOURCES variant.cpp com_values.cpp com_dispatch.cpp)
