#!/usr/bin/env bash
# Builds, once, the libraries that the browser build links, with Debian's
# Emscripten, from the Debian source packages of the release this machine
# runs (debian_sources.py fetches them): zlib, libpng, libjpeg-turbo,
# FreeType, libogg, libvorbis, SDL2 and Allegro, static and with only what the
# game uses. Emscripten's own ports would download their sources while
# building, unchecked.
#
# The result stays in a cache outside the checkout, keyed by the release, the
# Emscripten version, these scripts and the sources taken, so that
# a second build only links the game. Prints the cache's folder of the built
# libraries on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=web/emscripten_env.sh
. "$here/emscripten_env.sh"

packages=(zlib libpng1.6 libjpeg-turbo freetype libogg libvorbis libsdl2 allegro5)

# One build of the cache at a time: another waits for it, then finds it.
mkdir -p "$web_cache"
exec 9>"$web_cache/lock"
flock 9

# Which Debian source of each library the mirror serves, checked against
# apt's signed indexes: the key of the cache.
plan=$(python3 "$here/debian_sources.py" plan "$web_cache" "${packages[@]}")
key=$({
  echo "$release $(emcc -dumpversion)"
  echo "$plan"
  cat "$0" "$here/emscripten_env.sh"
} | sha256sum | cut -c1-16)
prefix=$web_cache/libs-$release-$key
if [ -e "$prefix/built" ]; then
  echo "$prefix"
  exit 0
fi

work=$web_cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
echo "$plan" >"$work/plan"
python3 "$here/debian_sources.py" fetch "$work/plan" "$work"
cd "$work"

source_dir() {
  echo "$work/$1"
}

# A library configured to look for the others in the prefix and to install
# there, built and installed.
build_library() {
  local src=$1
  shift
  em_configure "$src" "$src/build-web" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$src/build-web" -j"$(nproc)" >&2
  cmake --install "$src/build-web" >&2
}

zlib_options=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")

# zlib's configure and CMake file both fail under Emscripten; it is a handful
# of C files.
build_zlib() {
  local src
  src=$(source_dir zlib)
  mkdir -p "$src/build-web" "$prefix/include" "$prefix/lib"
  cp "$src/zconf.h.in" "$src/build-web/zconf.h"
  (cd "$src/build-web" && for c in adler32 compress crc32 deflate gzclose gzlib gzread \
    gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I. -c "../$c.c" || exit
  done && emar rcs "$prefix/lib/libz.a" ./*.o)
  cp "$src/zlib.h" "$src/build-web/zconf.h" "$prefix/include/"
}

build_libpng() {
  build_library "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF "${zlib_options[@]}"
}

# The library alone, without libjpeg-turbo's programs.
build_libjpeg() {
  local src
  src=$(source_dir libjpeg-turbo)
  em_configure "$src" "$src/build-web" \
    -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF >&2
  cmake --build "$src/build-web" -j"$(nproc)" --target jpeg-static >&2
  cp "$src/build-web/libjpeg.a" "$prefix/lib/"
  cp "$src/jpeglib.h" "$src/jerror.h" "$src/jmorecfg.h" "$src/build-web/jconfig.h" "$prefix/include/"
}

build_freetype() {
  build_library "$(source_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${zlib_options[@]}"
}

build_ogg_vorbis() {
  build_library "$(source_dir libogg)" -DINSTALL_DOCS=OFF
  build_library "$(source_dir libvorbis)" -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a"
}

build_sdl2() {
  build_library "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# Debian's source of Allegro leaves out the files that its misc/ scripts
# generate; without indent, which only lays them out.
build_allegro() {
  local src
  src=$(source_dir allegro5)
  (cd "$src" && python3 misc/make_scanline_drawers.py >src/scanline_drawers.inc &&
    python3 misc/make_converters.py && sh misc/gl_mkalias.sh &&
    python3 misc/make_mixer_helpers.py >addons/audio/kcm_mixer_helpers.inc)
  build_library "$src" -DALLEGRO_SDL=ON -DWANT_WAIT_EVENT_SLEEP=ON \
    -DSHARED=OFF -DWANT_MONOLITH=ON -DWANT_ALLOW_SSE=OFF -DWANT_DOCS=OFF \
    -DWANT_EXAMPLES=OFF -DWANT_TESTS=OFF -DWANT_DEMO=OFF -DWANT_PHYSFS=OFF \
    -DWANT_VIDEO=OFF -DWANT_NATIVE_DIALOG=OFF -DWANT_OPENAL=OFF -DWANT_ALSA=OFF \
    -DWANT_PULSEAUDIO=OFF -DWANT_OSS=OFF -DWANT_FLAC=OFF -DWANT_OPUS=OFF \
    -DWANT_DUMB=OFF -DWANT_OPENMPT=OFF -DWANT_MP3=OFF -DWANT_IMAGE_WEBP=OFF \
    -DWANT_IMAGE_FREEIMAGE=OFF -DWANT_OPENSL=OFF -DWANT_COLOR=OFF -DWANT_MEMFILE=OFF \
    -DWANT_PRIMITIVES=OFF \
    -DWANT_TTF=ON -DFREETYPE_ZLIB=ON -DWANT_IMAGE_PNG=ON -DWANT_IMAGE_JPG=ON -DWANT_VORBIS=ON \
    -DSDL2_INCLUDE_DIR="$prefix/include/SDL2" -DSDL2_LIBRARY="$prefix/lib/libSDL2.a" \
    "${zlib_options[@]}"
}

build_zlib
build_libpng
build_libjpeg
build_freetype
build_ogg_vorbis
build_sdl2
build_allegro
touch "$prefix/built"
rm -rf "$work"
echo "$prefix"
