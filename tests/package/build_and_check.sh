#!/usr/bin/env bash
# Builds the Debian package as Debian does, and checks it:
#  - dpkg-buildpackage (source and binary) from a copy of the tracked files of
#    the working tree, in a temporary folder: no build output lands in the
#    checkout or beside it;
#  - lintian on the .changes (source and binary): no error and no warning;
#  - what the binary package declares and holds (test_deb.py);
#  - a second build from the source package, in another path, with the clock a
#    year and more ahead, in another time zone, locale and umask, as another
#    user on another host name, and without the tests: every .deb must be
#    byte-identical to the first build's (diffoscope shows any difference);
#  - its install with apt, a start from its menu entry and its removal;
#  - the package's own installed tests (debian/tests), run by autopkgtest on
#    this machine as Debian's CI would.
# Installs system-wide, so needs root or sudo without a password (without
# them it fails at once, saying why, as tests/other_release.sh does); the package
# installed and tested is always the one just built, and a zimbrello installed
# before is removed with it.
# Prints the time each step takes.
set -euo pipefail
cd "$(dirname "$0")/../.."
version=$(sed -n 's/^project(zimbrello VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    echo "tests/package/build_and_check.sh: cannot run: the package's second build," \
      "install and autopkgtest need root or sudo without a password" >&2
    exit 1
  fi
  as_root=(sudo -n)
fi

work=$(mktemp -d /tmp/zimbrello-package.XXXXXX)
trap '"${as_root[@]}" rm -rf "$work"' EXIT
# apt's own user and the second build's user read the packages from here.
chmod 755 "$work"
first=$work/first
source_tree=$first/zimbrello-$version
second=$work/second

step() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

# Runs a build quietly into a log, which is shown when the build fails.
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || {
    tail -n 150 "$log"
    return 1
  }
}

export_tree() {
  mkdir -p "$source_tree"
  git ls-files -z | while IFS= read -r -d '' file; do
    # A tracked file deleted in the working tree is left out, as a commit would.
    if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
  done | tar --null -T - -cf - | tar -xf - -C "$source_tree"
}

first_build() {
  export_tree
  (cd "$source_tree" && umask 022 && export TZ=UTC LC_ALL=C.UTF-8 &&
    echo "first build: $(date), $(hostname), $(id -un), umask $(umask)" &&
    logged "$work/first.log" env DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc)
}

check_contents() {
  ZIMBRELLO_DEB=$(echo "$first"/zimbrello_"$version"_*.deb) ZIMBRELLO_SOURCE=$source_tree \
    ZIMBRELLO_VERSION=$version PYTHONPATH=tests/package PYTHONDONTWRITEBYTECODE=1 \
    python3 tests/run_test_files.py tests/package/test_deb.py
}

# Everything that may vary between two builds on one machine, but the
# SOURCE_DATE_EPOCH that the changelog gives both: the clock itself runs
# ahead. (dh sets its own umask 0022; the other one still shapes the unpacked
# source.) The nocheck profile builds no tests, which must not change the package.
second_build() {
  local out=$second/a/much/longer/build/path
  "${as_root[@]}" install -d -o nobody -g nogroup "$second"
  logged "$work/second.log" "${as_root[@]}" unshare --uts \
    sh -c 'hostname zimbrello-second-build && exec "$@"' - \
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH=/usr/bin:/bin HOME=/nonexistent TZ=Pacific/Kiritimati LC_ALL=et_EE.UTF-8 \
    LANGUAGE=et_EE:fr DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" NO_FAKE_STAT=1 \
    sh -c 'umask 002 && mkdir -p "$2" && cd "$2" && dpkg-source -x "$1" zimbrello >/dev/null &&
      cd zimbrello &&
      faketime -f +400d sh -c "echo second build: \$(date), \$(hostname), \$(id -un), umask \$(umask)" &&
      exec faketime -f +400d dpkg-buildpackage -us -uc -b -Pnocheck' \
    - "$first/zimbrello_$version.dsc" "$out"
  grep -m 1 '^second build: ' "$work/second.log"
  local differ=0 deb
  for deb in "$first"/*.deb; do
    if cmp -s "$deb" "$out/${deb##*/}"; then
      echo "identical: ${deb##*/}"
    else
      differ=1
      diffoscope "$deb" "$out/${deb##*/}" || true
    fi
  done
  return $differ
}

check_apt_install() {
  gcc -O2 -Wall -o "$work/close_window" tools/close_window/close_window.c -lX11
  ZIMBRELLO_DEB=$(echo "$first"/zimbrello_"$version"_*.deb) ZIMBRELLO_BIN=/usr/games/zimbrello \
    ZIMBRELLO_DATA=/usr/share/games/zimbrello/data CLOSE_WINDOW=$work/close_window \
    PYTHONPATH=tests/e2e:tests/package PYTHONDONTWRITEBYTECODE=1 \
    python3 tests/run_test_files.py tests/package/test_apt_install.py
}

# autopkgtest installs the package and the tests' dependencies on this
# machine and leaves them; the package is removed again afterwards.
run_autopkgtest() {
  local status=0
  "${as_root[@]}" autopkgtest "$first"/zimbrello_"$version"_*.changes -- null || status=$?
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 \
    purge zimbrello >/dev/null
  return $status
}

step "dpkg-buildpackage from an export of the tree" first_build
step "lintian" lintian --pedantic -I -E --fail-on error,warning "$first"/zimbrello_"$version"_*.changes
step "contents of the package" check_contents
step "second build, varied, byte for byte" second_build
step "install with apt" check_apt_install
step "autopkgtest" run_autopkgtest
