# Sourced by the browser build's scripts: the release, the cache outside the
# checkout and what Debian's Emscripten needs of its environment.
# shellcheck shell=bash
# shellcheck source=/dev/null
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
web_cache=${XDG_CACHE_HOME:-$HOME/.cache}/zimbrello-web
# Debian 12's Emscripten breaks configure scripts under Node 20, whose fetch
# it takes for a browser's.
if [ "$release" = bookworm ]; then
  export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch"
fi
# Emscripten's JavaScript tools need Debian's Node.js modules (acorn), which a
# Node.js from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
