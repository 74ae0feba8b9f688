# The .deb packages, made by `cpack -G DEB` from a build configured with the
# prefix /usr: the runtime library (named after its SONAME), the development
# files and the program. The library target's SOVERSION is the one place the
# ABI version is set; the package names follow it.
get_target_property(pixmura_soversion pixmura SOVERSION)
set(pixmura_runtime_package libpixmura${pixmura_soversion})
set(pixmura_doc ${CMAKE_INSTALL_DATADIR}/doc)
set(pixmura_deb_files ${CMAKE_CURRENT_BINARY_DIR}/deb)
# The first packaging of each upstream version: Debian revision 1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(pixmura_deb_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

# Debian wants compressed, reproducible man pages and changelogs (gzip -9n).
function(pixmura_gzip source target)
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(MAKE_DIRECTORY ${pixmura_deb_files})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/deb/changelog.in ${pixmura_deb_files}/changelog @ONLY)
pixmura_gzip(${pixmura_deb_files}/changelog ${pixmura_deb_files}/changelog.Debian.gz)
pixmura_gzip(${CMAKE_CURRENT_SOURCE_DIR}/man/pixmura.1 ${pixmura_deb_files}/pixmura.1.gz)

# Each package carries the copyright and changelog Debian policy asks for.
foreach(component runtime development program)
  set(package_of_runtime ${pixmura_runtime_package})
  set(package_of_development libpixmura-dev)
  set(package_of_program pixmura)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/deb/copyright ${pixmura_deb_files}/changelog.Debian.gz
    DESTINATION ${pixmura_doc}/${package_of_${component}} COMPONENT ${component})
endforeach()
install(FILES ${pixmura_deb_files}/pixmura.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/docs/control-reference.md ${PROJECT_SOURCE_DIR}/docs/script-host.md
  ${PROJECT_SOURCE_DIR}/docs/install.md DESTINATION ${pixmura_doc}/pixmura COMPONENT program)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pixmura)
set(CPACK_PACKAGE_VENDOR "The Pixmura developers")
# CPack puts a summary other than its default before each package's own
# description; each of ours begins with its own summary line instead.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_CONTACT "The Pixmura developers <maintainers@pixmura.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://pixmura.example")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development program)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${pixmura_runtime_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# Debian's way to refresh the linker cache; CPack's own scripts call ldconfig as well.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/deb/triggers)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "Sprite and bitmap control - runtime library
Pixmura shows bitmaps and sprites on a host's drawing surface, in the order
they were shown or by number, converts pictures into sprites with masks and
reads BMP, PNG, JPEG and GIF files.
.
This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libpixmura-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${pixmura_runtime_package} (= ${pixmura_deb_version})")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Sprite and bitmap control - development files
Pixmura shows bitmaps and sprites on a host's drawing surface, in the order
they were shown or by number, converts pictures into sprites with masks and
reads BMP, PNG, JPEG and GIF files.
.
This package holds the C++ headers, the CMake package and the pkg-config
file.")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME pixmura)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "${pixmura_runtime_package} (= ${pixmura_deb_version})")
# The program's own library is in no installed package yet: dpkg-shlibdeps
# finds it in the build, the line above names its package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/library)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "Sprite and bitmap control - host program
Pixmura shows bitmaps and sprites on a host's drawing surface, in the order
they were shown or by number, converts pictures into sprites with masks and
reads BMP, PNG, JPEG and GIF files.
.
This package holds the pixmura program, which drives the control from Lua
scripts, converts pictures and shows the About box, with examples.")
include(CPack)
