"""The runner of the Python test files, on tiny test files of the runs it must
pass and those it must fail, each for its reason."""

import os
import subprocess
import sys
import tempfile
import unittest

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../run_test_files.py")


def test_file(*methods):
    return "import unittest\n\n\nclass T(unittest.TestCase):\n" + "".join(f"    {m}\n" for m in methods)


PASSES = test_file("def test_passes(self): pass")
FAILS = test_file("def test_fails(self): self.fail('ran')")
MARKED = "@unittest.expectedFailure"


class RunnerTest(unittest.TestCase):
    def run_files(self, files):
        """The runner's status and standard error, run on files (a relative
        path each, and its text) in a folder of their own."""
        with tempfile.TemporaryDirectory() as folder:
            for path, text in files.items():
                os.makedirs(os.path.join(folder, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(folder, path), "w") as f:
                    f.write(text)
            run = subprocess.run([sys.executable, RUNNER, *files], cwd=folder, capture_output=True, text=True,
                                 env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        return run.returncode, run.stderr

    def test_files_of_the_same_name_in_two_folders_each_run(self):
        files = {"a/test_same.py": PASSES, "b/test_same.py": test_file("def test_other(self): pass")}
        status, errors = self.run_files(files)
        self.assertEqual(status, 0, errors)
        self.assertIn("(test_same.T.test_passes) ... ok", errors)
        self.assertIn("(test_same.T.test_other) ... ok", errors)

    def test_runs_that_fail(self):
        # name, the files run, the last of them fails for this reason
        cases = [
            ("a failing file after one of the same name in another folder",
             {"a/test_same.py": PASSES, "b/test_same.py": FAILS}, "1 failed, 0 errors"),
            ("an expected failure", {"test_marked.py": test_file(MARKED, "def test_known(self): self.fail()")},
             "1 marked as an expected failure: test_marked.T.test_known"),
            ("an unexpected success", {"test_marked.py": test_file(MARKED, "def test_mended(self): pass")},
             "1 marked as an expected failure passed: test_marked.T.test_mended"),
            ("a test skipped", {"test_skip.py": test_file("def test_skips(self): self.skipTest('no machine')")},
             "1 skipped: no machine"),
            ("no test", {"test_empty.py": "import unittest\n"}, "no test ran"),
        ]
        for name, files, reason in cases:
            with self.subTest(name):
                status, errors = self.run_files(files)
                self.assertEqual(status, 1, errors)
                self.assertIn(f"run_test_files.py: {list(files)[-1]}: {reason}\n", errors)


if __name__ == "__main__":
    unittest.main()
