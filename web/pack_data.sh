#!/usr/bin/env bash
# Packs a folder laid out as the game's data/ (bitmaps/, audio/, anims/, the
# font) into OUT/zimbrello.data and its loader OUT/zimbrello-data.js, which
# the page runs before the game: the files appear under /data, where the game
# reads them from its working directory, as on the desktop.
#
#   web/pack_data.sh DATA OUT
set -euo pipefail
[ $# -eq 2 ] || {
  echo "usage: $0 DATA OUT" >&2
  exit 2
}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=web/emscripten_env.sh
. "$here/emscripten_env.sh"
data=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
# The packer does not follow links to folders: it is given a copy of the files.
staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
cp -rL "$data" "$staged/data"
packer=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
if ! (cd "$staged" && python3 "$packer" "$out/zimbrello.data" --preload data \
  --js-output="$out/zimbrello-data.js" >/dev/null 2>packer.log); then
  cat "$staged/packer.log" >&2
  exit 1
fi
# Its reminder to link the game with a file system, which it is, is left out.
grep -v -- '-sFORCE_FILESYSTEM' "$staged/packer.log" >&2 || true
