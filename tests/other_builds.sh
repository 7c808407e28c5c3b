#!/usr/bin/env bash
# The rules in their other builds (clang++, i386, arm64, -mfma) and the whole
# game built for arm64, once setup.sh has installed the cross compilers and
# tests/checks.sh has made the native build in build/. A step this machine
# cannot run is named, with the reason.
set -euo pipefail
cd "$(dirname "$0")/.."
host=$(dpkg --print-architecture)
skip() {
  echo "test.sh: skipped: $*" >&2
}

# The rules and their unit tests again, built with clang++, for i386 (x87
# arithmetic, as Debian's i386 port) and for arm64 with Debian's cross
# compilers, run under qemu-user: every build must give the same results as
# the native GCC build of tests/checks.sh.
CC=clang CXX=clang++ cmake -S . -B build-clang -DZIMBRELLO_RULES_ONLY=ON -DZIMBRELLO_WERROR=ON
cmake --build build-clang -j"$(nproc)"
build-clang/tests/unit/unit_tests

rules_for() {
  local arch=$1 triplet=$2 emulator=$3
  if [ "$host" = "$arch" ]; then
    echo "test.sh: the $arch build of the rules is the native one above"
  elif ! command -v "$triplet-g++" >/dev/null; then
    skip "the $arch build of the rules: no $triplet cross compiler" \
      "(setup.sh installs it where Debian has one for $host)"
  else
    cmake -S . -B "build-$arch" -DZIMBRELLO_RULES_ONLY=ON -DZIMBRELLO_WERROR=ON \
      -DCMAKE_TOOLCHAIN_FILE="cmake/$triplet.cmake"
    cmake --build "build-$arch" -j"$(nproc)"
    "$emulator" -L "/usr/$triplet" -E LD_LIBRARY_PATH="/usr/$triplet/lib" \
      "build-$arch/tests/unit/unit_tests"
  fi
}
rules_for i386 i686-linux-gnu qemu-i386
rules_for arm64 aarch64-linux-gnu qemu-aarch64

# With FMA instructions enabled, as on every arm64 machine, the rules must
# still pass and the art generator write the committed files byte for byte.
if [ "$(uname -m)" != x86_64 ]; then
  skip "the -mfma builds: $(uname -m) is not x86-64"
elif ! grep -qw fma /proc/cpuinfo; then
  skip "the -mfma builds: this processor has no FMA instructions"
else
  cmake -S . -B build-fma -DZIMBRELLO_SYSTEM_TESTS=OFF -DZIMBRELLO_WERROR=ON \
    -DCMAKE_C_FLAGS=-mfma -DCMAKE_CXX_FLAGS=-mfma
  cmake --build build-fma -j"$(nproc)" --target unit_tests make_assets
  build-fma/tests/unit/unit_tests
  cmake -DGENERATOR=build-fma/tools/art/make_assets -DCOMMITTED="$PWD/data" \
    -DWORK="$PWD/build-fma/regenerated" -P tests/assets/regenerate.cmake
  cmake -DGENERATOR=build-fma/tools/art/make_assets -DOPTIONS=--page-icons \
    -DCOMMITTED="$PWD/web/icons" -DWORK="$PWD/build-fma/regenerated-page-icons" \
    -P tests/assets/regenerate.cmake
fi

# The whole game cross-built for arm64 against Debian's arm64 Allegro: on the
# test X server it shows the menu and quits with status 0. It runs on the
# arm64 packages' C library, not on the cross compiler's (an older build, on
# which the game hung before opening its window).
if [ "$host" = arm64 ]; then
  echo "test.sh: the arm64 game is the native one that the end-to-end tests ran"
elif [ "$host" != amd64 ]; then
  skip "the arm64 game under qemu-aarch64: only amd64 machines cross-build it"
elif ! command -v aarch64-linux-gnu-g++ >/dev/null; then
  skip "the arm64 game: no aarch64-linux-gnu cross compiler"
else
  cmake -S . -B build-arm64-game -DBUILD_TESTING=OFF -DZIMBRELLO_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
  cmake --build build-arm64-game -j"$(nproc)" --target zimbrello
  env ZIMBRELLO_BIN="$PWD/build-arm64-game/zimbrello" ZIMBRELLO_EMULATOR=qemu-aarch64 \
    CLOSE_WINDOW="$PWD/build/tools/close_window/close_window" \
    ZIMBRELLO_CATALOGUE="$PWD/build/tools/catalogue/print_catalogue" \
    ZIMBRELLO_DATA="$PWD/build/data" PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 tests/run_test_files.py tests/e2e/emulated_menu.py
fi
