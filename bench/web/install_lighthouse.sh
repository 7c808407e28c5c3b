#!/usr/bin/env bash
# Installs Lighthouse for bench/web/bench_web.py into bench/web/lighthouse/,
# the versions its package-lock.json holds, with npm ci. Node.js and npm are
# the machine's own when it has them, else Debian's packages (Debian 12's
# Node.js 18 is new enough: Lighthouse 12 and all it takes ask for 18.16 at
# most). One of Lighthouse's parts asks for the latest version of two
# others, which would make the lock stale whenever they move on: package.json
# pins them to the versions Lighthouse itself takes. Prints the command that
# runs Lighthouse on its last line.
set -euo pipefail
cd "$(dirname "$0")/lighthouse"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
    install -y -q --no-install-recommends nodejs npm >&2
fi
# Installed again only when the lock file changed since the last install.
stamp=node_modules/.installed-lock
if ! cmp -s package-lock.json "$stamp" 2>/dev/null; then
  npm ci --no-audit --no-fund >&2
  cp package-lock.json "$stamp"
fi
echo "node $PWD/node_modules/lighthouse/cli/index.js"
