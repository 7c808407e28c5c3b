# Included by the top CMakeLists.txt, for the desktop and the browser builds.

# The font and its licence belong to the fonts-leckerli-one package, which
# the source tree does not hold: the machine's own files, outside a cross
# compiler's root.
find_file(FONT_FILE LeckerliOne-Regular.ttf PATHS /usr/share/fonts/truetype/leckerli-one
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(FONT_LICENCE copyright PATHS /usr/share/doc/fonts-leckerli-one NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT FONT_FILE OR NOT FONT_LICENCE)
  message(FATAL_ERROR "The game's font is missing: install the fonts-leckerli-one package "
    "(./setup.sh play does).")
endif()
# The name the game opens it by is the catalogue's.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/layout/catalogue.h font_line
  REGEX "^#define ZIMBRELLO_FONT_FILE \"[^\"]+[.]ttf\"$")
string(REGEX REPLACE "^.*\"([^\"]+)[.]ttf\"$" "\\1" font_name "${font_line}")
if(NOT font_name)
  message(FATAL_ERROR "src/layout/catalogue.h names no ZIMBRELLO_FONT_FILE")
endif()
set(FONT_LINKS ${font_name}.ttf ${FONT_FILE} ${font_name}.LICENSE ${FONT_LICENCE})

# The game reads data/ from its working directory: the build folder gets a
# data/ of its own, of links to the source tree's folders and to the font,
# and the game built here runs in the build folder (play.sh, the tests); the
# browser build packs it beside its page (web/build.sh).
# The install makes its own font links (packaging/font_links.cmake).
set(RUN_DATA ${CMAKE_BINARY_DIR}/data)
file(MAKE_DIRECTORY ${RUN_DATA})
file(GLOB data_folders LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/data/*)
set(links ${FONT_LINKS})
foreach(folder ${data_folders})
  if(IS_DIRECTORY ${folder})
    get_filename_component(name ${folder} NAME)
    list(APPEND links ${name} ${folder})
  endif()
endforeach()
while(links)
  list(POP_FRONT links name target)
  file(CREATE_LINK ${target} ${RUN_DATA}/${name} SYMBOLIC)
endwhile()
