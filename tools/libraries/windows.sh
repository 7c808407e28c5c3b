# Sourced by build.sh: the Windows x86-64 libraries, built with Debian's
# mingw-w64 (posix threads, which Allegro's threads and C++'s need) through
# the project's toolchain file. Allegro keeps its Windows defaults for the
# window and the sound: Direct3D, and DirectSound.
# shellcheck shell=bash
packages=(zlib libpng1.6 libjpeg-turbo freetype libogg libvorbis allegro5)
toolchain_file=$root/cmake/x86_64-w64-mingw32.cmake
toolchain_version="mingw-w64 $(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
toolchain_files=("$toolchain_file")
target_cc=x86_64-w64-mingw32-gcc-posix
target_ar=x86_64-w64-mingw32-ar

target_configure() {
  local src=$1 build=$2
  shift 2
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" "$@"
}

allegro_backend_options() {
  backend_options=()
}
