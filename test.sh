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
cmake --build build-asan -j"$(nproc)" --target unit_tests shell_tests zimbrello close_window
build-asan/tests/unit/unit_tests
build-asan/tests/shell_tests
(cd build-asan && ctest --output-on-failure -L e2e_asan)
# The rules and their unit tests again, built with clang++ and as a 32-bit
# program on the x87 unit (run by qemu-i386, since not every kernel runs
# 32-bit programs): every build must give the same results.
CC=clang CXX=clang++ cmake -S . -B build-clang -DZIMBRELLO_RULES_ONLY=ON
cmake --build build-clang -j"$(nproc)"
build-clang/tests/unit/unit_tests
cmake -S . -B build-m32 -DZIMBRELLO_RULES_ONLY=ON -DCMAKE_C_FLAGS=-m32 \
  -DCMAKE_CXX_FLAGS="-m32 -mfpmath=387" -DCMAKE_CROSSCOMPILING_EMULATOR=qemu-i386
cmake --build build-m32 -j"$(nproc)"
qemu-i386 build-m32/tests/unit/unit_tests
# The Debian package, built by dpkg-buildpackage outside the checkout,
# checked by lintian, built again with varied conditions to the same bytes,
# installed with apt and tested installed by autopkgtest.
tests/package/build_and_check.sh
