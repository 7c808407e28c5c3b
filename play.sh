#!/usr/bin/env bash
# Installs what building and playing need, builds the game alone (no tests)
# in a build folder of its own and starts it.
#
#   ./play.sh       the game on this machine
#   ./play.sh web   the game for the browser, served on 127.0.0.1
#   ./play.sh windows  the game for Windows, in a zip, started under Wine
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = web ]; then
  ./setup.sh web
  web/build.sh
  exec web/serve.py build-web/zimbrello-web
fi
if [ "${1:-}" = windows ]; then
  ./setup.sh windows
  windows/build.sh
  # As a player would: the zip unpacked, and its program started from
  # elsewhere (it finds data/ beside itself).
  rm -rf build-windows/play
  mkdir -p build-windows/play
  unzip -q build-windows/zimbrello-windows.zip -d build-windows/play
  # shellcheck source=windows/wine_env.sh
  . windows/wine_env.sh
  exec wine build-windows/play/Zimbrello/zimbrello.exe
fi
./setup.sh play
cmake -S . -B build-play -DBUILD_TESTING=OFF
cmake --build build-play -j"$(nproc)" --target zimbrello
# The game reads data/ from its working directory: the build folder's links
# to the source tree's data and to the font.
cd build-play
exec ./zimbrello
