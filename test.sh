#!/usr/bin/env bash
# Sets up, builds and runs every test. Needs no display and no sound card:
# the end-to-end tests start their own X server and a null audio device.
# Then the unit tests again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure)
cmake -S . -B build-asan -DZIMBRELLO_SANITIZE=ON
cmake --build build-asan -j"$(nproc)" --target unit_tests
build-asan/tests/unit_tests
