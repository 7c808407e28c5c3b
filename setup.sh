#!/usr/bin/env bash
# Installs what the game needs. Calls apt-get only for what is missing.
#
#   ./setup.sh play   what building and playing need: the compiler, CMake,
#                     Allegro's development files and the font
#   ./setup.sh web    what building the game for the browser needs: Debian's
#                     Emscripten, the tools that fetch and build the libraries'
#                     Debian sources, and Python for the local web server
#   ./setup.sh windows  what building the game for Windows and playing it
#                     under Wine need: Debian's mingw-w64, Wine, and the same
#                     tools for the libraries' Debian sources
#   ./setup.sh test   (the default) all of these and everything the tests use
set -euo pipefail
cd "$(dirname "$0")"

set_name=${1:-test}
case "$set_name" in
  play | web | windows | test) ;;
  *)
    echo "usage: $0 [play|web|windows|test]" >&2
    exit 2
    ;;
esac

play_packages=(
  build-essential cmake pkgconf
  liballegro5-dev liballegro-image5-dev liballegro-ttf5-dev
  liballegro-audio5-dev liballegro-acodec5-dev
  fonts-leckerli-one
  zlib1g-dev
)

# The browser build (web/): Emscripten with its LLVM and binaryen, and what
# fetching, unpacking and configuring Debian's source packages of the
# libraries takes (apt-get source runs dpkg-source, which unpacks with xz).
web_packages=(
  emscripten dpkg-dev xz-utils ca-certificates cmake make pkgconf python3 zip
  fonts-leckerli-one
)

# The Windows build (windows/): mingw-w64 with posix threads, its windres,
# and the same tools for the libraries' sources; Wine, which runs it here.
windows_packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  dpkg-dev xz-utils ca-certificates cmake make pkgconf python3 zip unzip
  fonts-leckerli-one
)

test_packages=(
  "${web_packages[@]}"
  # The browser tests: Debian's Chromium, driven through ChromeDriver.
  chromium chromium-driver python3-selenium

  clang-format clang
  libgtest-dev libx11-dev
  xvfb xdotool x11-utils imagemagick libgl1-mesa-dri
  # The Windows program's X servers have a window manager, and its sound is
  # captured through a PulseAudio server of its own (tests/e2e/harness.py).
  evilwm pulseaudio pulseaudio-utils
  vorbis-tools python3 python3-numpy x11-xserver-utils valgrind
  desktop-file-utils lintian appstream man-db
  qemu-user
  # test.sh runs the checks again on the other supported Debian release, in a
  # fresh tree that mmdebstrap makes; the package check lists the tracked
  # files with git.
  mmdebstrap git
  # The design page's diagrams are drawn from their sources with Graphviz.
  graphviz
  # The Debian package (tests/package/build_and_check.sh): its build, the
  # second build with the clock ahead and in another locale (faketime, every
  # locale), diffoscope to show how two builds differ, and the installed
  # tests (autopkgtest). lintian is above.
  debhelper dpkg-dev faketime locales-all diffoscope-minimal autopkgtest
)

# The rules are also built for i386 (x87 arithmetic) and arm64 with Debian's
# cross compilers, where Debian has them for this machine; a machine of that
# architecture builds them natively instead.
host=$(dpkg --print-architecture)
cross_packages=()
[ "$host" = i386 ] || cross_packages+=(g++-i686-linux-gnu)
[ "$host" = arm64 ] || cross_packages+=(g++-aarch64-linux-gnu)

# On x86-64 the whole game is also cross-built for arm64 against Debian's
# arm64 Allegro, whose packages install beside the native ones.
arm64_game_packages=(
  liballegro5-dev:arm64 liballegro-image5-dev:arm64 liballegro-ttf5-dev:arm64
  liballegro-audio5-dev:arm64 liballegro-acodec5-dev:arm64
  zlib1g-dev:arm64
)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# A dpkg lock held by another apt-get is waited for, not taken as a failure.
apt_get() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Whether apt knows a version of the package for this machine.
available() {
  local policy
  policy=$(apt-cache policy "$1" 2>/dev/null)
  grep -q 'Candidate: [^(]' <<<"$policy"
}

updated=false
update_once() {
  $updated || apt_get update -q
  updated=true
}

wanted=()
case "$set_name" in
  web) wanted+=("${web_packages[@]}") ;;
  windows) wanted+=("${windows_packages[@]}") ;;
  *) wanted+=("${play_packages[@]}") ;;
esac
if [ "$set_name" = test ]; then
  wanted+=("${test_packages[@]}")
  # Wine runs x86-64 programs on amd64 machines only: elsewhere the Windows
  # stage is skipped (tests/windows.sh).
  [ "$host" != amd64 ] || wanted+=("${windows_packages[@]}")
  if [ "$host" = amd64 ]; then
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
      "${sudo[@]}" dpkg --add-architecture arm64
      update_once
    fi
    wanted+=("${arm64_game_packages[@]}")
  fi
fi

missing=()
for p in "${wanted[@]}"; do
  installed "$p" || missing+=("$p")
done
((${#missing[@]} == 0)) || update_once

# Whether Debian has a cross compiler for this machine is known only from
# package lists brought up to date.
if [ "$set_name" = test ]; then
  for p in "${cross_packages[@]}"; do
    installed "$p" && continue
    update_once
    ! available "$p" || missing+=("$p")
  done
fi

if ((${#missing[@]})); then
  update_once
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
