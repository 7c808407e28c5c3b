# Sourced by the scripts that run Windows programs under Wine: one prefix,
# made once and kept in a cache outside the checkout (every run that made
# its own would make 700 MB of it), without Wine's offers to install Mono
# and Gecko, and without its chatter on the programs' output streams.
# shellcheck shell=bash
export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/zimbrello-wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# Wine's own services start with the first program of a session and outlive
# it, holding on to the streams it was given: they are started here, apart,
# with their streams elsewhere, so that a program's output ends with it.
# The server stays until wine_stop.
wine_start() {
  # (It fails when the prefix's server runs already, which serves as well.)
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine wineboot --init </dev/null >/dev/null 2>&1
}

wine_stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}
