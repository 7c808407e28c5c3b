#!/usr/bin/env bash
# Runs the main checks and the package check again on the other supported
# Debian release (13 on a machine with 12, 12 on a machine with 13), in a fresh
# minimal tree made by mmdebstrap, from a copy of the tracked files of the
# working tree: there setup.sh installs what the checks use, as on a new
# contributor's machine, and tests/checks.sh and
# tests/package/build_and_check.sh run. The rules' other builds and the arm64
# game run on this machine's release only, to keep the whole run within the
# hour. mmdebstrap mounts /proc, /sys and /dev (with /dev/shm) in the tree
# while the checks run, and removes the mounts and the tree when it ends,
# whether they pass or not. It needs root, or sudo without a password, as
# the package check does: without them it fails, saying why. Prints the time
# it takes.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
  echo "tests/other_release.sh: cannot run $*" >&2
  exit 1
}

# shellcheck source=/dev/null
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case "$release" in
  bookworm) other=trixie ;;
  trixie) other=bookworm ;;
  *)
    fail "the other Debian release: this machine runs '$release', not Debian 12 or 13"
    ;;
esac

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    fail "the checks on Debian $other: mmdebstrap needs root or sudo without a password"
  fi
  as_root=(sudo -n)
fi

# The mirror this machine installs its own release from serves the other one
# too. A machine without one cannot install either: the run fails.
mirror=$(python3 tools/debian_mirror/debian_mirror.py)

work=$(mktemp -d /tmp/zimbrello-other-release.XXXXXX)
trap 'rm -rf "$work"' EXIT
git ls-files -z | while IFS= read -r -d '' file; do
  # A tracked file deleted in the working tree is left out, as a commit would.
  if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
done | tar --null -T - -cf "$work/checkout.tar"

# In the tree, the copy becomes a repository of its own (once setup.sh has
# installed git), so that the package check finds the tracked files.
inside='cd /zimbrello && ./setup.sh test && git init -q && git add -A &&
  tests/checks.sh && tests/package/build_and_check.sh'
start=$SECONDS
echo "== the checks on Debian $other, in a fresh tree from $mirror"
# The target /dev/null: the tree is made in a temporary folder and removed.
"${as_root[@]}" mmdebstrap --variant=minbase --quiet \
  --customize-hook="mkdir \"\$1/zimbrello\" && tar -xf '$work/checkout.tar' -C \"\$1/zimbrello\"" \
  --customize-hook="chroot \"\$1\" sh -c '$inside'" \
  "$other" /dev/null "$mirror"
echo "== the checks on Debian $other: $((SECONDS - start)) s"
