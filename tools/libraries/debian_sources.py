#!/usr/bin/env python3
"""Finds and fetches Debian's source packages of the libraries that the
browser and Windows builds compile (build.sh), from the mirror this machine
installs its release from, through apt's signed indexes.

  debian_sources.py plan CACHE PACKAGE...   prints the plan, one JSON line a package
  debian_sources.py fetch PLAN DEST         downloads, checks and unpacks it

apt runs with a configuration of its own under CACHE: one deb-src line a
release, its own lists, so the machine's apt set-up is left untouched and no
root is needed. apt checks each index against the release's signed InRelease;
each file fetched here is checked against its SHA-256 in that index.

A package is taken as Debian ships it (the .dsc unpacked by dpkg-source, with
Debian's patches) from this machine's release. A mirror may lack some of a
source package's files: then its upstream tarball alone is taken, from this
release if the mirror has it, else from the other supported release; the plan
says which.
"""

import hashlib
import json
import os
import subprocess
import sys
import tarfile
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "debian_mirror"))
import debian_mirror  # noqa: E402

OTHER_RELEASE = {"bookworm": "trixie", "trixie": "bookworm"}


def apt_options(cache, release):
    root = os.path.join(cache, "apt-" + release)
    for sub in ("lists/partial", "archives/partial", "sources.list.d"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    return root, [
        "-o", "Dir::Etc::SourceList=" + os.path.join(root, "sources.list"),
        "-o", "Dir::Etc::SourceParts=" + os.path.join(root, "sources.list.d"),
        "-o", "Dir::State::Lists=" + os.path.join(root, "lists"),
        "-o", "Dir::Cache::Archives=" + os.path.join(root, "archives"),
        "-o", "Dir::Cache::pkgcache=", "-o", "Dir::Cache::srcpkgcache=",
        "-o", "Debug::NoLocking=1",
    ]


def update_index(cache, mirror, release):
    root, options = apt_options(cache, release)
    with open(os.path.join(root, "sources.list"), "w") as f:
        f.write("deb-src %s %s main\n" % (mirror, release))
    user = ["-o", "APT::Sandbox::User=" + os.environ.get("USER", "root")]
    if os.getuid() == 0:
        user = ["-o", "APT::Sandbox::User=root"]
    subprocess.run(["apt-get", *options, *user, "update", "-q"], check=True, stdout=sys.stderr)
    return options


def records(text):
    """Each source record of apt-cache showsrc as a dict of its fields."""
    record, key = {}, None
    for line in text.splitlines():
        if not line.strip():
            if record:
                yield record
            record, key = {}, None
        elif line[0] in " \t" and key:
            record[key] += "\n" + line.strip()
        else:
            key, _, value = line.partition(":")
            record[key] = value.strip()
    if record:
        yield record


def newest_record(options, package):
    shown = subprocess.run(["apt-cache", *options, "showsrc", "--only-source", package],
                           check=True, capture_output=True, text=True).stdout
    found = [r for r in records(shown) if r.get("Package") == package]
    if not found:
        return None
    newest = found[0]
    for r in found[1:]:
        if subprocess.run(["dpkg", "--compare-versions", r["Version"], "gt", newest["Version"]]).returncode == 0:
            newest = r
    return newest


def files_of(record, mirror):
    """(name, url, sha256, size) of every file of the record."""
    files = []
    for line in record["Checksums-Sha256"].split("\n"):
        words = line.split()
        if len(words) == 3:
            sha, size, name = words
            url = "%s/%s/%s" % (mirror.rstrip("/"), record["Directory"], name)
            files.append({"name": name, "url": url, "sha256": sha, "size": int(size)})
    return files


def served(url):
    request = urllib.request.Request(url, method="HEAD")
    try:
        with urllib.request.urlopen(request, timeout=60) as answer:
            return answer.status == 200
    except urllib.error.HTTPError:
        return False


def is_upstream(name):
    return ".orig." in name and not name.endswith(".asc")


def plan(cache, packages):
    release = debian_mirror.codename()
    if release not in OTHER_RELEASE:
        sys.exit("debian_sources.py: this machine runs '%s', not Debian 12 or 13" % release)
    mirror = debian_mirror.mirror(release)
    if not mirror:
        sys.exit("debian_sources.py: no apt source of this machine serves Debian " + release)
    options = {r: update_index(cache, mirror, r) for r in (release, OTHER_RELEASE[release])}
    for package in packages:
        yield choose(package, release, options, mirror)


def choose(package, release, options, mirror):
    candidates = []
    for r in (release, OTHER_RELEASE[release]):
        record = newest_record(options[r], package)
        if record:
            files = files_of(record, mirror)
            if r == release:
                candidates.append((r, record, "debian", files))
            candidates.append((r, record, "upstream", [f for f in files if is_upstream(f["name"])]))
    for r, record, kind, files in candidates:
        if files and all(served(f["url"]) for f in files):
            return {"package": package, "release": r, "version": record["Version"],
                    "kind": kind, "files": files}
    sys.exit("debian_sources.py: the mirror %s serves no whole source of %s" % (mirror, package))


def download(entry, folder):
    path = os.path.join(folder, entry["name"])
    digest = hashlib.sha256()
    with urllib.request.urlopen(entry["url"], timeout=300) as answer, open(path, "wb") as out:
        while chunk := answer.read(1 << 16):
            digest.update(chunk)
            out.write(chunk)
    if digest.hexdigest() != entry["sha256"]:
        sys.exit("debian_sources.py: %s does not match its index's SHA-256" % entry["url"])
    return path


def unpack_upstream(paths, target):
    """The upstream tarball into target, without its top folder; extra
    tarballs (orig-NAME) are left out: they hold demos and documents."""
    main = [p for p in paths if ".orig.tar." in os.path.basename(p)][0]
    with tarfile.open(main) as tar:
        members = tar.getmembers()
        top = os.path.commonpath([m.name for m in members])
        for m in members:
            m.name = os.path.relpath(m.name, top)
        kept = [m for m in members if m.name != "."]
        # Nothing of a tarball may land outside its folder, where the
        # extraction filters exist (they are newer than some Pythons).
        if hasattr(tarfile, "data_filter"):
            tar.extractall(target, members=kept, filter="data")
        else:
            tar.extractall(target, members=kept)


def fetch(plan_file, dest):
    with open(plan_file) as f:
        entries = [json.loads(line) for line in f if line.strip()]
    os.makedirs(dest, exist_ok=True)
    for entry in entries:
        folder = os.path.join(dest, "download-" + entry["package"])
        os.makedirs(folder, exist_ok=True)
        paths = [download(f, folder) for f in entry["files"]]
        target = os.path.join(dest, entry["package"])
        if entry["kind"] == "debian":
            dsc = [p for p in paths if p.endswith(".dsc")][0]
            subprocess.run(["dpkg-source", "--no-check", "-x", dsc, target], check=True, stdout=sys.stderr)
        else:
            unpack_upstream(paths, target)
        print("%s %s from Debian %s (%s)" % (entry["package"], entry["version"], entry["release"],
                                              "Debian's source" if entry["kind"] == "debian" else "upstream tarball only"),
              file=sys.stderr)


def main(argv):
    if len(argv) >= 3 and argv[0] == "plan":
        for choice in plan(argv[1], argv[2:]):
            print(json.dumps(choice, sort_keys=True))
    elif len(argv) == 3 and argv[0] == "fetch":
        fetch(argv[1], argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
