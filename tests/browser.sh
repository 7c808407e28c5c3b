#!/usr/bin/env bash
# The game for the browser, once setup.sh has installed Emscripten, Chromium
# and ChromeDriver: the rules' unit tests compiled to WebAssembly and run
# under Node.js (the golden record must give the native digests), the build
# of the page (web/build.sh, whose libraries are built once into a cache),
# and the browser tests (tests/web/), which play the page in headless
# Chromium with real input events. Runs on this machine's release only.
set -euo pipefail
cd "$(dirname "$0")/.."
web/rules_tests.sh
web/build.sh
tests/web/run.sh
