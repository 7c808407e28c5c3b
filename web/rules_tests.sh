#!/usr/bin/env bash
# The rules and their unit tests compiled to WebAssembly and run under
# Node.js: the golden record of whole games must give the native build's
# digests in the browser's arithmetic too.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=web/emscripten_env.sh
. web/emscripten_env.sh
em_configure . build-web-rules -DZIMBRELLO_RULES_ONLY=ON -DZIMBRELLO_WERROR=ON >/dev/null
cmake --build build-web-rules -j"$(nproc)"
node build-web-rules/tests/unit/unit_tests.js
