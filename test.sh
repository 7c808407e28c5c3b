#!/usr/bin/env bash
# Sets up and runs every test: the main checks (tests/checks.sh), the rules in
# their other builds and the game built for arm64 (tests/other_builds.sh), the
# game built for the browser and played in Chromium (tests/browser.sh), the
# game built for Windows and played under Wine (tests/windows.sh), the
# Debian package (tests/package/build_and_check.sh), and then the main checks
# and the package again on the other supported Debian release, in a fresh
# minimal tree (tests/other_release.sh). Needs no display and no sound card.
# A step this machine cannot run is named, with the reason.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh test
tests/checks.sh
tests/other_builds.sh
tests/browser.sh
tests/windows.sh
tests/package/build_and_check.sh
tests/other_release.sh
