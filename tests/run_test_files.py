"""Runs the unittest files named on the command line, one after another, as
`python3 FILE -v` runs one, and fails unless every file ran at least one
test and every test passed. Python's own runner passes a file whose tests
are all gone, or all skipped, and a folder in which it found none; a
stage run through this one fails instead, naming the file.

A test that skips counts as not run: a check the machine could make is
never left out quietly. Nor is a test marked as an expected failure a pass:
while it fails it checks nothing, and once it passes its mark is stale.

Usage: /usr/bin/python3 tests/run_test_files.py FILE[::NAME]...
(NAME, a class or a test of the file, runs that alone.)
"""

import importlib.util
import os
import sys
import unittest


def load(path, name):
    """The tests of one file, or those of name in it, imported by the file's
    name with its folder first on the path, as running the file itself would:
    its helpers beside it."""
    folder = os.path.dirname(os.path.abspath(path))
    if folder not in sys.path:
        sys.path.insert(0, folder)
    module = imported(path)
    if name:
        return unittest.defaultTestLoader.loadTestsFromName(name, module)
    return unittest.defaultTestLoader.loadTestsFromModule(module)


def imported(path):
    """The module of a test file: the one imported from that file already (a
    file before it may import it as a helper), else the file imported anew by
    its path, since a file of the same name in another folder may hold its
    name in the module cache."""
    name = os.path.splitext(os.path.basename(path))[0]
    known = sys.modules.get(name)
    if getattr(known, "__file__", None) and os.path.realpath(known.__file__) == os.path.realpath(path):
        return known
    spec = importlib.util.spec_from_file_location(name, os.path.abspath(path))
    module = importlib.util.module_from_spec(spec)
    sys.modules[name] = module
    spec.loader.exec_module(module)
    return module


def tests_named(what, tests):
    return f"{len(tests)} {what}: " + ", ".join(test.id() for test in tests)


def shortfall(result):
    """Why a file's run is not a pass, or None."""
    if result.failures or result.errors:
        return f"{len(result.failures)} failed, {len(result.errors)} errors"
    if result.expectedFailures:
        return tests_named("marked as an expected failure", [test for test, _ in result.expectedFailures])
    if result.unexpectedSuccesses:
        return tests_named("marked as an expected failure passed", result.unexpectedSuccesses)
    if result.skipped:
        return f"{len(result.skipped)} skipped: " + "; ".join(reason for _, reason in result.skipped)
    if result.testsRun == 0:
        return "no test ran"
    return None


def main(paths):
    if not paths:
        print("run_test_files.py: no test file named", file=sys.stderr)
        return 1
    runner = unittest.TextTestRunner(verbosity=2)
    failed = []
    for named in paths:
        path, _, name = named.partition("::")
        # A shell pattern that matched nothing comes here as itself.
        reason = shortfall(runner.run(load(path, name))) if os.path.isfile(path) else "no such file"
        if reason:
            failed.append(f"{named}: {reason}")
    for line in failed:
        print(f"run_test_files.py: {line}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
