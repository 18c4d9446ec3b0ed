#!/usr/bin/env python3
"""The include checker on small planted trees: each case writes a few files and the build's list
of sources, runs check_includes.py and expects its exit status and a line of its report."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")

# A sound little tree: the firmware on top of the screens, the screens on the ui, the ui on the host.
SOUND = {
    "host/clock.h": "#pragma once\n",
    "host/clock.cpp": '#include "host/clock.h"\n',
    "ui/page.h": '#pragma once\n#include "host/clock.h"\n',
    "ui/page.cpp": '#include "ui/page.h"\n',
    "screens/menu.h": '#pragma once\n#include "ui/page.h"\n',
    "screens/menu.cpp": '#include "screens/menu.h"\n',
    "firmware/main_loop.h": '#pragma once\n#include "screens/menu.h"\n',
    "firmware/main_loop.cpp": '#include "firmware/main_loop.h"\n',
}
SOUND_BUILT = ["production host/clock.cpp", "production ui/page.cpp",
               "production screens/menu.cpp", "production firmware/main_loop.cpp"]

CASES = [
    # (what, files added to the sound tree, build rows added, exit status, expected line)
    ("the sound tree passes", {}, [], 0, "no include circle"),
    ("a production file named like a test is checked: its upward include fails",
     {"screens/insulation_test.cpp": '#include "firmware/main_loop.h"\n'},
     ["production screens/insulation_test.cpp"], 1,
     "include runs up the layers: screens/insulation_test -> firmware/main_loop"),
    ("a production file named like a test fails even when its includes are sound",
     {"ui/sweep_test.cpp": '#include "ui/page.h"\n'}, ["production ui/sweep_test.cpp"], 1,
     "production file named like a test: ui/sweep_test"),
    ("a test source is left out whatever its name",
     {"screens/menu_walk.cpp": '#include "firmware/main_loop.h"\n'},
     ["test screens/menu_walk.cpp"], 0, "no include circle"),
    ("a source compiled into a program and a test is production",
     {"ui/glyphs.cpp": '#include "screens/menu.h"\n'},
     ["test ui/glyphs.cpp", "production ui/glyphs.cpp"], 1,
     "include runs up the layers: ui/glyphs -> screens/menu"),
    ("a header beside a test source belongs to the test",
     {"ui/page_check.h": '#include "firmware/main_loop.h"\n',
      "ui/page_check.cpp": '#include "ui/page_check.h"\n'},
     ["test ui/page_check.cpp"], 0, "no include circle"),
    ("a file the build does not compile is checked as production",
     {"host/web_page.cpp": '#include "ui/page.h"\n'}, [], 1,
     "include runs up the layers: host/web_page -> ui/page"),
    ("a file the build does not compile, named like a test, is left out",
     {"host/web_page_test.cpp": '#include "ui/page.h"\n'}, [], 0, "no include circle"),
    ("an include circle fails",
     {"ui/page.cpp": '#include "ui/page.h"\n#include "ui/font.h"\n',
      "ui/font.h": "#pragma once\n", "ui/font.cpp": '#include "ui/page.h"\n'},
     ["production ui/font.cpp"], 1, "include circle: ui/font, ui/page"),
]


def run_checker(files, rows):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        listing = os.path.join(root, "build_sources.txt")
        if rows is not None:
            with open(listing, "w", encoding="utf-8") as f:
                f.write("\n".join(rows) + "\n")
        done = subprocess.run([sys.executable, CHECKER, root, listing], capture_output=True,
                              text=True, check=False)
        return done.returncode, done.stdout + done.stderr


class CheckIncludesTest(unittest.TestCase):
    def test_planted_trees(self):
        for what, files, rows, status, line in CASES:
            with self.subTest(what):
                code, report = run_checker({**SOUND, **files}, SOUND_BUILT + rows)
                self.assertEqual(code, status, report)
                self.assertIn(line, report)

    def test_without_the_build_list_it_stops(self):
        code, report = run_checker(SOUND, None)
        self.assertEqual(code, 2, report)
        self.assertIn("configure it first", report)

    def test_a_damaged_build_list_stops(self):
        code, report = run_checker(SOUND, ["compiled host/clock.cpp"])
        self.assertEqual(code, 2, report)


if __name__ == "__main__":
    unittest.main()
