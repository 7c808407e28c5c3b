# Links the installed data/ to the font and its licence in the
# fonts-leckerli-one package. Run by `cmake --install`, with GAME_SHARE_DIR and
# links (the FONT_LINKS of the top CMakeLists.txt) set before it.
set(data "${CMAKE_INSTALL_PREFIX}/${GAME_SHARE_DIR}/data")
while(links)
  list(POP_FRONT links name target)
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    file(RELATIVE_PATH target "${data}" "${target}")
  endif()
  message(STATUS "Installing: $ENV{DESTDIR}${data}/${name} -> ${target}")
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${data}")
  file(CREATE_LINK "${target}" "$ENV{DESTDIR}${data}/${name}" SYMBOLIC)
endwhile()
