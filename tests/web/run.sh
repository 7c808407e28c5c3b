#!/usr/bin/env bash
# Runs the browser tests against build-web/zimbrello-web (web/build.sh makes
# it), under Debian's Python, which has Selenium and numpy, whatever other
# Python comes first on PATH. Every test file must run at least one test.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec /usr/bin/python3 tests/run_test_files.py tests/web/test_*.py
