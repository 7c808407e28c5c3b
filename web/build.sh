#!/usr/bin/env bash
# Builds the game for the browser into build-web/zimbrello-web/: the page,
# the game's script and WebAssembly, its packed data and icon, static files
# that any web server serves as they are; and a zip of that folder. The
# libraries come from tools/libraries/build.sh, built once into a cache. Prints the time
# each part took.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=web/emscripten_env.sh
. web/emscripten_env.sh
start=$SECONDS
libs=$(tools/libraries/build.sh browser | tail -n 1)
echo "web/build.sh: the libraries, from $libs, in $((SECONDS - start)) s"

game_start=$SECONDS
em_configure . build-web -DZIMBRELLO_WERROR=ON -DZIMBRELLO_WEB_LIBS="$libs" >/dev/null
cmake --build build-web -j"$(nproc)" --target zimbrello

# The data folder that configuring laid out as for the desktop game: the
# source tree's folders and the font of Debian's package, with its licence,
# under the game's names.
# The files side by side in build-web/page/, then laid out for publishing
# with the build's own files in a folder named by their content.
stage=build-web/page
site=build-web/zimbrello-web
rm -rf "$stage"
mkdir -p "$stage"
web/pack_data.sh build-web/data "$stage"
cp build-web/zimbrello.js build-web/zimbrello.wasm web/index.html web/play.js web/sw.js web/manifest.json "$stage/"
cp data/bitmaps/icon.png web/icons/*.png "$stage/"
web/key_build.py "$stage" "$site" >/dev/null
rm -f build-web/zimbrello-web.zip
# Games hosts take a zip with index.html at its root.
(cd "$site" && zip -qr ../zimbrello-web.zip .)
echo "web/build.sh: the game and its page in $((SECONDS - game_start)) s: $PWD/$site"
