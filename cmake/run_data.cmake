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
set(FONT_LINKS KOMIKAX_.ttf ${FONT_FILE} KOMIKAX_.LICENSE ${FONT_LICENCE})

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
