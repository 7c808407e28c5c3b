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
# CTest reports a test that GoogleTest skipped as skipped and still passes
# the run: here it fails, as a check the machine could make was left out.
run_ctest() {
  local log skipped
  log=$(mktemp)
  ctest --output-on-failure --no-tests=error "$@" | tee "$log"
  skipped=$(grep -c "^The following tests did not run:" "$log" || true)
  rm -f "$log"
  if [ "$skipped" != 0 ]; then
    echo "checks.sh: a test was skipped" >&2
    return 1
  fi
}
cmake -S . -B build -DZIMBRELLO_WERROR=ON
cmake --build build -j"$(nproc)"
(cd build && run_ctest)
cmake -S . -B build-asan -DZIMBRELLO_SANITIZE=ON -DZIMBRELLO_WERROR=ON
cmake --build build-asan -j"$(nproc)" --target unit_tests shell_tests zimbrello close_window print_catalogue
build-asan/tests/unit/unit_tests
build-asan/tests/shell_tests
(cd build-asan && run_ctest -L e2e_asan)
