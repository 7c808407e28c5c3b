# Sourced by build.sh: the browser's libraries, built with Debian's
# Emscripten. Allegro runs over SDL2 there, and its wait for an event sleeps,
# so that the page's one thread can hand the page back to the browser.
# shellcheck shell=bash
# shellcheck source=web/emscripten_env.sh
. "$root/web/emscripten_env.sh"
packages=(zlib libpng1.6 libjpeg-turbo freetype libogg libvorbis libsdl2 allegro5)
toolchain_version="emscripten $(emcc -dumpversion)"
toolchain_files=("$root/web/emscripten_env.sh")
target_cc=emcc
target_ar=emar

target_configure() {
  em_configure "$@"
}

# Allegro's options for its backends on this target, once the prefix is known.
allegro_backend_options() {
  backend_options=(-DALLEGRO_SDL=ON -DWANT_WAIT_EVENT_SLEEP=ON -DWANT_ALLOW_SSE=OFF
    -DSDL2_INCLUDE_DIR="$prefix/include/SDL2" -DSDL2_LIBRARY="$prefix/lib/libSDL2.a")
}
