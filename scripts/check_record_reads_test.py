#!/usr/bin/env python3
"""The record check on a small tree of its own: what it finds, and what it leaves alone."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_record_reads.py")

TREE = {
    "host/movie.h": "struct MovieRecord { int state; };\nextern MovieRecord movieRecord;\n"
                    "extern const int kTable[4];  // constant data, not a record\n",
    "settings/params.h": "struct P { bool locked; };\nextern P paramState;\n"
                         "inline bool& locked = paramState.locked;\n",
    "measure/driver.h": "struct D { int readings; };\nextern D driver;\n",
    # Not records: the headers of tests, tools and a build folder.
    "tests/support/fixture.h": "extern int fixtureCount;\n",
    "build/default/generated/table.h": "extern int generatedCount;\n",
    # One use each: a read, a write through an alias, a firmware record from a backend-free app.
    "host/qt/panel.cpp": "int Shown() {\n  return 1'000 + movieRecord.state + 2'000;\n}\n",
    "app/cli/runner.cpp": "void Lock() { locked = true; }\nint R() { return driver.readings; }\n",
    # Left alone: comments, strings, members of other objects, constant data, tests, the monkey's
    # firmware invariants (but not a host record there).
    "app/web/main.cpp": "// movieRecord.state\nconst char* s = \"driver.readings\";\n"
                        "int M(Other o) { return o.movieRecord + kTable[0]; }\n"
                        "int N() { return fixtureCount + generatedCount; }\n",
    "host/qt/panel_test.cpp": "int T() { return movieRecord.state; }\n",
    "app/cli/monkey.cpp": "int A() { return driver.readings; }\nint B() { return movieRecord.state; }\n",
}


class RecordReads(unittest.TestCase):
    def test_names_every_record_a_front_end_uses_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as root:
            for relative, text in TREE.items():
                path = os.path.join(root, relative)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
            found = sorted(line.split(" (")[0] for line in run.stdout.splitlines())
            self.assertEqual(found, [
                "app/cli/monkey.cpp:2: names the record movieRecord",
                "app/cli/runner.cpp:1: names the record locked",
                "app/cli/runner.cpp:2: names the record driver",
                "host/qt/panel.cpp:2: names the record movieRecord",
            ])

            for relative in ("host/qt/panel.cpp", "app/cli/runner.cpp", "app/cli/monkey.cpp"):
                os.remove(os.path.join(root, relative))
            run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout)
            self.assertIn("any of the 4 records", run.stdout)


if __name__ == "__main__":
    unittest.main()
