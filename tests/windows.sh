#!/usr/bin/env bash
# The game for Windows, once setup.sh has installed mingw-w64 and Wine and
# tests/checks.sh has made the native build in build/: the rules' unit tests
# built with mingw-w64 and run under Wine (the golden record must give the
# native digests), the zip (windows/build.sh) and its layout, and the game
# from the unpacked zip played under Wine on the test X server: its screens
# against the Debian build's, its keys, buttons and closes, its sound, and the
# end-to-end tests of start-up, of damaged and missing files and of the
# menu. Runs on this machine's release only; prints the time each part took.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(dpkg --print-architecture)" != amd64 ]; then
  echo "test.sh: skipped: the Windows stage: Wine runs x86-64 programs on amd64 machines only" >&2
  exit 0
fi
# shellcheck source=windows/wine_env.sh
. windows/wine_env.sh
start=$SECONDS
wine_start
trap wine_stop EXIT
echo "tests/windows.sh: Wine's prefix and services in $((SECONDS - start)) s"

jobs=$(($(nproc) < 6 ? $(nproc) : 6))
part=$SECONDS
cmake -S . -B build-windows-rules -DZIMBRELLO_RULES_ONLY=ON -DZIMBRELLO_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake >/dev/null
cmake --build build-windows-rules -j"$jobs"
wine build-windows-rules/tests/unit/unit_tests.exe
echo "tests/windows.sh: the rules under Wine in $((SECONDS - part)) s"

part=$SECONDS
windows/build.sh
unpacked=build-windows/unpacked
rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q build-windows/zimbrello-windows.zip -d "$unpacked"
echo "tests/windows.sh: the zip in $((SECONDS - part)) s"

# The end-to-end files of the desktop game that the Windows program cannot
# run, with the reason: each instruments Linux's shared Allegro or the OpenAL
# Soft under it, which the Windows program, with Allegro linked in and its
# sound through DirectSound, has not.
not_applicable=(
  "test_slow_machine.py test_held_key.py test_catching_up.py:tools/slow_frames is preloaded into Linux's shared Allegro"
  "test_late_wakeup.py:tools/late_wakeup is preloaded into Linux's shared Allegro and holds up its OpenAL driver"
  "test_call_order.py:tools/call_log is preloaded into Linux's shared Allegro"
  "test_sound.py:the sound is captured through OpenAL Soft's wave output (tests/windows/test_windows_sound.py listens to the Windows program's)"
)
# The files that the stage leaves to the Debian build for its time: under
# Wine each game takes seconds to start, and these play whole games again
# and again (tests/windows/ plays the Windows program's keys, buttons and
# closes itself, and a game to its end).
left_to_debian=(
  "test_game.py test_long_play.py:whole games, and many games for the memory"
)
# Those the Windows program runs (below); every other file is named above, so
# that a new one is not left out unseen.
listed=" test_startup.py test_bad_files.py test_menu.py emulated_menu.py "
for entry in "${not_applicable[@]}"; do
  echo "tests/windows.sh: not applicable to the Windows program: ${entry%%:*}: ${entry#*:}"
  listed+="${entry%%:*} "
done
for entry in "${left_to_debian[@]}"; do
  echo "tests/windows.sh: left to the Debian build, for this stage's time: ${entry%%:*}: ${entry#*:}"
  listed+="${entry%%:*} "
done
for file in tests/e2e/test_*.py; do
  case "$listed" in
    *" $(basename "$file") "*) ;;
    *)
      echo "tests/windows.sh: $file is neither run against the Windows program nor named as not applicable" >&2
      exit 1
      ;;
  esac
done

# One run at a time: two Windows games at once under the prefix's one Wine
# server, even on X servers of their own, lost keys and presses (Wine keeps
# one foreground window for all the programs of a server).
part=$SECONDS
env ZIMBRELLO_BIN="$PWD/$unpacked/Zimbrello/zimbrello.exe" ZIMBRELLO_EMULATOR=wine ZIMBRELLO_WINDOWS=1 \
  ZIMBRELLO_DATA="$PWD/$unpacked/Zimbrello/data" ZIMBRELLO_DEBIAN_BIN="$PWD/build/zimbrello" \
  ZIMBRELLO_ZIP="$PWD/build-windows/zimbrello-windows.zip" \
  OBJDUMP=x86_64-w64-mingw32-objdump \
  CLOSE_WINDOW="$PWD/build/tools/close_window/close_window" \
  ZIMBRELLO_CATALOGUE="$PWD/build/tools/catalogue/print_catalogue" PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 tests/run_test_files.py tests/windows/test_zip.py tests/windows/test_windows_game.py \
  tests/windows/test_windows_sound.py \
  tests/e2e/test_startup.py tests/e2e/test_bad_files.py tests/e2e/test_menu.py
echo "tests/windows.sh: the Windows program's tests in $((SECONDS - part)) s"
echo "tests/windows.sh: in all $((SECONDS - start)) s"
