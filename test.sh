#!/usr/bin/env bash
# Sets up, checks the layout of the code, builds with warnings as errors and
# runs every test. Needs no display and no sound card: the end-to-end tests
# start their own X server and a null audio device. Then the unit tests and
# the end-to-end tests of the game again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
find src tests tools bench -name '*.cpp' -o -name '*.h' -o -name '*.c' |
  xargs clang-format --dry-run --Werror
cmake -S . -B build -DZIMBRELLO_WERROR=ON
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure)
cmake -S . -B build-asan -DZIMBRELLO_SANITIZE=ON -DZIMBRELLO_WERROR=ON
cmake --build build-asan -j"$(nproc)" --target unit_tests zimbrello close_window
build-asan/tests/unit_tests
(cd build-asan && ctest --output-on-failure -L e2e_asan)
