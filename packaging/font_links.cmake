# Links the installed data/ to the font and its licence in the
# fonts-leckerli-one package. Run by `cmake --install` and by CPack, with
# GAME_SHARE_DIR set before it.
set(data "${CMAKE_INSTALL_PREFIX}/${GAME_SHARE_DIR}/data")
set(links
  KOMIKAX_.ttf /usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf
  KOMIKAX_.LICENSE /usr/share/doc/fonts-leckerli-one/copyright)
while(links)
  list(POP_FRONT links name target)
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    file(RELATIVE_PATH target "${data}" "${target}")
  endif()
  message(STATUS "Installing: $ENV{DESTDIR}${data}/${name} -> ${target}")
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${data}")
  file(CREATE_LINK "${target}" "$ENV{DESTDIR}${data}/${name}" SYMBOLIC)
endwhile()
