#!/usr/bin/env bash
# Sets up and runs every check (tests/checks.sh), then runs them again on the
# other supported Debian release, in a fresh minimal tree
# (tests/other_release.sh). Needs no display and no sound card. A step this
# machine cannot run is named, with the reason.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh test
tests/checks.sh
tests/other_release.sh
