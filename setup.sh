#!/usr/bin/env bash
# Installs what building, running and testing the game need. Calls apt-get
# only for what is missing.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  build-essential cmake pkg-config clang-format
  liballegro5-dev liballegro-image5-dev liballegro-ttf5-dev
  liballegro-audio5-dev liballegro-acodec5-dev
  fonts-leckerli-one
  libgtest-dev libx11-dev
  xvfb xdotool x11-utils imagemagick libgl1-mesa-dri
  vorbis-tools python3 python3-numpy x11-xserver-utils valgrind
  desktop-file-utils lintian appstream man-db
  clang gcc-multilib g++-multilib qemu-user
  # The Debian package (tests/package/build_and_check.sh): its build, the
  # second build with the clock ahead and in another locale (faketime, every
  # locale), diffoscope to show how two builds differ, and the installed
  # tests (autopkgtest). lintian is above.
  debhelper dpkg-dev faketime locales-all diffoscope-minimal autopkgtest
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
