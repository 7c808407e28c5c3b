#!/usr/bin/env bash
# The main checks, once setup.sh has installed what they use: the layout of
# the code, the build with warnings as errors and every test; then the unit
# tests and the end-to-end tests of the game again, built with AddressSanitizer
# and UndefinedBehaviorSanitizer. Needs no display and no sound card: the
# end-to-end tests start their own X server and a null audio device.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests tools bench -name '*.cpp' -o -name '*.h' -o -name '*.c' |
  xargs clang-format --dry-run --Werror
cmake -S . -B build -DZIMBRELLO_WERROR=ON
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure --no-tests=error)
cmake -S . -B build-asan -DZIMBRELLO_SANITIZE=ON -DZIMBRELLO_WERROR=ON
cmake --build build-asan -j"$(nproc)" --target unit_tests shell_tests zimbrello close_window print_catalogue
build-asan/tests/unit/unit_tests
build-asan/tests/shell_tests
(cd build-asan && ctest --output-on-failure --no-tests=error -L e2e_asan)
