#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build
cmake --build build -j"$(nproc)" --target zimbrello
# The game reads data/ from its working directory.
exec ./build/zimbrello
