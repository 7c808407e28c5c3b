# The game for the browser: the layers above the rules, built with
# Emscripten against the static libraries that tools/libraries/build.sh builds from
# Debian's sources (Allegro over SDL2, and what Allegro's addons read files
# with). web/build.sh configures it and lays out the page.
set(ZIMBRELLO_WEB_LIBS "" CACHE PATH "The folder of libraries that tools/libraries/build.sh printed")
if(NOT IS_DIRECTORY "${ZIMBRELLO_WEB_LIBS}/lib")
  message(FATAL_ERROR "ZIMBRELLO_WEB_LIBS names no folder of built libraries: "
    "build for the browser with web/build.sh")
endif()

set(web_libraries allegro_monolith-static SDL2 freetype png16 jpeg vorbisfile vorbis ogg z)
add_library(web_allegro INTERFACE)
target_include_directories(web_allegro INTERFACE ${ZIMBRELLO_WEB_LIBS}/include)
foreach(library ${web_libraries})
  target_link_libraries(web_allegro INTERFACE ${ZIMBRELLO_WEB_LIBS}/lib/lib${library}.a)
endforeach()

add_layer(zimbrello_platform platform zimbrello_rules web_allegro)
add_layer(zimbrello_screens screens zimbrello_platform)
add_executable(zimbrello src/app/main.cpp)
target_link_libraries(zimbrello PRIVATE zimbrello_screens)

# ASYNCIFY lets al_wait_for_event, built to sleep, and al_flip_display, whose
# SDL sleeps for a moment after each picture, hand the page back to the
# browser while the game waits; so does the pause between the files the game
# loads. The data is packed apart (web/pack_data.sh)
# and loaded into the file system before main starts; the page calls main and
# learns of the program's end when it returns. SDL's audio resumes the page's audio at the
# first click or key, as browsers allow sound only after a gesture: it calls
# two functions of Emscripten's own SDL port, which this SDL does not bring
# (a file names them, as CMake would mangle their "$").
#
# Only the functions that are on the stack when the program sleeps are
# instrumented for it (web_asyncify_only.txt): everything else stays as
# compiled, which keeps the WebAssembly about a megabyte smaller than
# instrumenting whatever an indirect call might reach. A sleep inside a
# function missing from the list aborts the program. The list names every
# function of those stacks, the game's and its libraries', also those that
# the optimiser inlines into their callers here, so that it holds whatever
# another release's optimiser inlines; binaryen warns about the names it no
# longer finds.
target_link_options(zimbrello PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sASYNCIFY_ONLY=@${CMAKE_SOURCE_DIR}/cmake/web_asyncify_only.txt
  -sALLOW_MEMORY_GROWTH=1
  -sFULL_ES2=1
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS_createPath','FS_createDataFile','addRunDependency','removeRunDependency']"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_functions.json)
set_property(TARGET zimbrello APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/cmake/web_asyncify_only.txt)
