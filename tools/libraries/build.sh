#!/usr/bin/env bash
# Builds, once, the libraries that the game links on a target that Debian
# ships no Allegro for: the browser (Debian's Emscripten) or Windows (Debian's
# mingw-w64). They come from the Debian source packages of the release this
# machine runs (debian_sources.py fetches them): zlib, libpng, libjpeg-turbo,
# FreeType, libogg, libvorbis, SDL2 where the target needs it, and Allegro,
# static and with only what the game uses. Emscripten's own ports would
# download their sources while building, unchecked.
#
#   tools/libraries/build.sh browser|windows
#
# What differs between the targets, their toolchain, their packages and
# Allegro's backends, is in the target's own file beside this one
# (browser.sh, windows.sh). The result stays in a cache outside the checkout,
# keyed by the target, the release, the toolchain's version, these scripts and
# the sources taken, so that a second build only links the game. Prints the
# cache's folder of the built libraries on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
target=${1:-}
case "$target" in
  browser | windows) ;;
  *)
    echo "usage: $0 browser|windows" >&2
    exit 2
    ;;
esac
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zimbrello-libraries
# The target's file sets packages, toolchain_version, toolchain_files,
# target_cc and target_ar, and defines target_configure and
# allegro_backend_options.
# shellcheck source=tools/libraries/browser.sh
. "$here/$target.sh"

# One build of a target's libraries at a time: another waits for it, then
# finds it; and one use of the cache's apt lists at a time, which the targets
# share.
mkdir -p "$cache"
exec 9>"$cache/lock-$target"
flock 9

# Which Debian source of each library the mirror serves, checked against
# apt's signed indexes: the key of the cache.
exec 8>"$cache/lock-apt"
flock 8
plan=$(python3 "$here/debian_sources.py" plan "$cache" "${packages[@]}")
exec 8>&-
key=$({
  echo "$target $release $toolchain_version"
  echo "$plan"
  cat "$0" "$here/$target.sh" "${toolchain_files[@]}"
} | sha256sum | cut -c1-16)
prefix=$cache/$target-$release-$key
if [ -e "$prefix/built" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/work-$target-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
echo "$plan" >"$work/plan"
python3 "$here/debian_sources.py" fetch "$work/plan" "$work"
cd "$work"
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

source_dir() {
  echo "$work/$1"
}

# A library configured to look for the others in the prefix and to install
# there, built and installed.
build_library() {
  local src=$1
  shift
  target_configure "$src" "$src/build-$target" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$src/build-$target" -j"$jobs" >&2
  cmake --install "$src/build-$target" >&2
}

zlib_options=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")

# zlib's configure fails under Emscripten, and its CMake file under both (its
# Windows build wants the win32/ folder, which Debian's source leaves out);
# it is a handful of C files.
build_zlib() {
  local src
  src=$(source_dir zlib)
  mkdir -p "$src/build-$target" "$prefix/include" "$prefix/lib"
  cp "$src/zconf.h.in" "$src/build-$target/zconf.h"
  (cd "$src/build-$target" && for c in adler32 compress crc32 deflate gzclose gzlib gzread \
    gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    "$target_cc" -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I. -c "../$c.c" || exit
  done && "$target_ar" rcs "$prefix/lib/libz.a" ./*.o)
  cp "$src/zlib.h" "$src/build-$target/zconf.h" "$prefix/include/"
}

build_libpng1.6() {
  build_library "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    "${zlib_options[@]}"
}

# The library alone, without libjpeg-turbo's programs; without nasm, no SIMD.
# Its configure needs an install prefix set on every target (the Windows
# default is refused).
build_libjpeg-turbo() {
  local src
  src=$(source_dir libjpeg-turbo)
  target_configure "$src" "$src/build-$target" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF >&2
  cmake --build "$src/build-$target" -j"$jobs" --target jpeg-static >&2
  cp "$src/build-$target/libjpeg.a" "$prefix/lib/"
  cp "$src/jpeglib.h" "$src/jerror.h" "$src/jmorecfg.h" "$src/build-$target/jconfig.h" "$prefix/include/"
}

build_freetype() {
  build_library "$(source_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${zlib_options[@]}"
}

build_libogg() {
  build_library "$(source_dir libogg)" -DINSTALL_DOCS=OFF
}

build_libvorbis() {
  build_library "$(source_dir libvorbis)" -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a"
}

build_libsdl2() {
  build_library "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# Debian's source of Allegro leaves out the files that its misc/ scripts
# generate; without indent, which only lays them out. Pictures are decoded by
# libpng and libjpeg on every target, to the same pixels as on Debian.
build_allegro5() {
  local src
  src=$(source_dir allegro5)
  allegro_backend_options
  (cd "$src" && python3 misc/make_scanline_drawers.py >src/scanline_drawers.inc &&
    python3 misc/make_converters.py && sh misc/gl_mkalias.sh &&
    python3 misc/make_mixer_helpers.py >addons/audio/kcm_mixer_helpers.inc)
  build_library "$src" \
    -DSHARED=OFF -DWANT_MONOLITH=ON -DWANT_DOCS=OFF \
    -DWANT_EXAMPLES=OFF -DWANT_TESTS=OFF -DWANT_DEMO=OFF -DWANT_PHYSFS=OFF \
    -DWANT_VIDEO=OFF -DWANT_NATIVE_DIALOG=OFF -DWANT_OPENAL=OFF -DWANT_ALSA=OFF \
    -DWANT_PULSEAUDIO=OFF -DWANT_OSS=OFF -DWANT_FLAC=OFF -DWANT_OPUS=OFF \
    -DWANT_DUMB=OFF -DWANT_OPENMPT=OFF -DWANT_MP3=OFF -DWANT_IMAGE_WEBP=OFF \
    -DWANT_IMAGE_FREEIMAGE=OFF -DWANT_NATIVE_IMAGE_LOADER=OFF -DWANT_OPENSL=OFF \
    -DWANT_COLOR=OFF -DWANT_MEMFILE=OFF -DWANT_PRIMITIVES=OFF \
    -DWANT_TTF=ON -DFREETYPE_ZLIB=ON -DWANT_IMAGE_PNG=ON -DWANT_IMAGE_JPG=ON -DWANT_VORBIS=ON \
    "${zlib_options[@]}" "${backend_options[@]}"
}

for package in "${packages[@]}"; do
  "build_$package"
done
touch "$prefix/built"
rm -rf "$work"
echo "$prefix"
