#!/usr/bin/env bash
# Builds the game for Windows x86-64 into build-windows/zimbrello-windows.zip:
# one folder, Zimbrello/, with zimbrello.exe (every library linked in), its
# data/ as real files (the font of Debian's package and its licence among
# them), the game's licence and how to play. The libraries come from
# tools/libraries/build.sh, built once into a cache. Prints the time each
# part took.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
libs=$(tools/libraries/build.sh windows | tail -n 1)
echo "windows/build.sh: the libraries, from $libs, in $((SECONDS - start)) s"

game_start=$SECONDS
cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release -DZIMBRELLO_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake -DZIMBRELLO_WINDOWS_LIBS="$libs" >/dev/null
jobs=$(($(nproc) < 6 ? $(nproc) : 6))
cmake --build build-windows -j"$jobs" --target zimbrello

# The data folder that configuring laid out as for the desktop game, its
# links followed: a zip, and Windows, keep no links.
folder=build-windows/zip/Zimbrello
rm -rf build-windows/zip build-windows/zimbrello-windows.zip
mkdir -p "$folder"
cp build-windows/zimbrello.exe "$folder/"
cp -RL build-windows/data "$folder/data"
cp LICENSE "$folder/LICENSE.txt"
cp windows/README.txt "$folder/README.txt"
(cd build-windows/zip && zip -qrX ../zimbrello-windows.zip Zimbrello)
echo "windows/build.sh: the game and its zip in $((SECONDS - game_start)) s: $PWD/build-windows/zimbrello-windows.zip"
