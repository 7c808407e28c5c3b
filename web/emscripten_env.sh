# Sourced by the browser build's scripts: the release and what Debian's
# Emscripten needs of its environment.
# shellcheck shell=bash
# shellcheck source=/dev/null
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# Debian 12's Emscripten breaks configure scripts under Node 20, whose fetch
# it takes for a browser's.
if [ "$release" = bookworm ]; then
  export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch"
fi
# Emscripten's JavaScript tools need Debian's Node.js modules (acorn), which a
# Node.js from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# CMake as Emscripten's wrapper runs it, for a release build: em_configure
# SOURCE BUILD [option...]. Emscripten's checks of type sizes run their
# programs under Node.js, which Debian 12's wrapper starts with an option that
# Node.js 20 refuses, so they run under the Node.js found on PATH.
em_configure() {
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" "$@"
}
