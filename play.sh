#!/usr/bin/env bash
# Installs what building and playing need, builds the game alone (no tests)
# in a build folder of its own and starts it.
#
#   ./play.sh       the game on this machine
#   ./play.sh web   the game for the browser, served on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = web ]; then
  ./setup.sh web
  web/build.sh
  exec web/serve.py build-web/zimbrello-web
fi
./setup.sh play
cmake -S . -B build-play -DBUILD_TESTING=OFF
cmake --build build-play -j"$(nproc)" --target zimbrello
# The game reads data/ from its working directory: the build folder's links
# to the source tree's data and to the font.
cd build-play
exec ./zimbrello
