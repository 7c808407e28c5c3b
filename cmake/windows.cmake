# The game for Windows: the layers above the rules, built with mingw-w64
# against the static libraries that tools/libraries/build.sh builds from
# Debian's sources, into one program that needs no DLL beyond Windows' own:
# a GUI program (no console window) with the game's icon and its name and
# version in its resources. windows/build.sh configures it and makes the zip.
set(ZIMBRELLO_WINDOWS_LIBS "" CACHE PATH "The folder of libraries that tools/libraries/build.sh printed")
if(NOT IS_DIRECTORY "${ZIMBRELLO_WINDOWS_LIBS}/lib")
  message(FATAL_ERROR "ZIMBRELLO_WINDOWS_LIBS names no folder of built libraries: "
    "build for Windows with windows/build.sh")
endif()

# Allegro's own pkg-config files of its static build name what it links,
# Windows' libraries among them; its headers are told that it is static.
set(ENV{PKG_CONFIG_LIBDIR} ${ZIMBRELLO_WINDOWS_LIBS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
find_package(PkgConfig REQUIRED)
pkg_check_modules(ALLEGRO REQUIRED allegro_monolith-static-5)
add_library(windows_allegro INTERFACE)
target_include_directories(windows_allegro INTERFACE ${ALLEGRO_STATIC_INCLUDE_DIRS})
target_compile_definitions(windows_allegro INTERFACE ALLEGRO_STATICLINK)
target_link_directories(windows_allegro INTERFACE ${ALLEGRO_STATIC_LIBRARY_DIRS})
target_link_libraries(windows_allegro INTERFACE ${ALLEGRO_STATIC_LIBRARIES})

add_layer(zimbrello_platform platform zimbrello_rules windows_allegro)
add_layer(zimbrello_screens screens zimbrello_platform)

set(ICON_FILE ${CMAKE_BINARY_DIR}/zimbrello.ico)
add_custom_command(OUTPUT ${ICON_FILE}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/windows/icon_from_png.py
    ${CMAKE_SOURCE_DIR}/data/bitmaps/icon.png ${ICON_FILE}
  DEPENDS ${CMAKE_SOURCE_DIR}/windows/icon_from_png.py ${CMAKE_SOURCE_DIR}/data/bitmaps/icon.png)
configure_file(${CMAKE_SOURCE_DIR}/windows/zimbrello.rc.in ${CMAKE_BINARY_DIR}/zimbrello.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/zimbrello.rc PROPERTIES OBJECT_DEPENDS ${ICON_FILE})

add_executable(zimbrello WIN32 src/app/main.cpp ${CMAKE_BINARY_DIR}/zimbrello.rc)
target_link_libraries(zimbrello PRIVATE zimbrello_screens)
# A player's program carries no symbols.
target_link_options(zimbrello PRIVATE -s)
