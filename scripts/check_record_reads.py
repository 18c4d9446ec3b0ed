#!/usr/bin/env python3
"""Fails when a front end names a record of the instrument.

The backends (host/headless, host/qt, host/web, host/pdf) and the programs (app/) know the
instrument through host/instrument_view.h and the host-core calls alone; the records themselves
(`movie`, `powerRecord`, `lcd`, `keyQueue`, the firmware's `resultMemory`, ...) belong to the host
core and the firmware. The records are found, not listed: every variable that a header of the host
core or of the firmware declares `extern` and not `const`, and every reference that gives a record
field a name of its own (`inline bool& name = record.field;`). A production file of a front end
(tests are left out: they set up and look into the records they test) must not use one, outside
comments and string literals.

The monkey (app/cli/monkey*.cpp) checks the firmware's own invariants at every power-off and counts
what it reached; it may read the firmware's records, not the host core's.

    check_record_reads.py [SOURCE_ROOT]     exit 0 none named, 1 named (listed), 2 bad usage
"""
import os
import re
import sys

# Every other top-level folder is the host core or the firmware (a new subsystem's folder counts
# without being listed here).
NOT_RECORDS = ("app", "tools", "tests", "fuzz", "bench", "resources", "docs", "scripts")
FRONT_ENDS = ("host/headless", "host/qt", "host/web", "host/pdf", "app")
FIRMWARE_READERS = ("app/cli/monkey.cpp", "app/cli/monkey_reach.cpp", "app/cli/monkey.h",
                    "app/cli/monkey_reach.h")

EXTERN = re.compile(r"^\s*extern\s+(?!const\b)[\w:<>,\s*&]+?\b(\w+)\s*(?:\[[^\]]*\])*\s*;", re.M)
ALIAS = re.compile(r"^\s*(?:inline\s+|static\s+)*[\w:<>]+\s*&\s*(\w+)\s*=\s*\w+\s*[.\[]", re.M)
# Comments, then string and character literals (with their escapes), blanked out; a quote after a
# digit separates digits (50'000'000).
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
LITERAL = re.compile(r'R"(\w*)\(.*?\)\1"'  # raw strings
                     r'|"(?:\\.|[^"\\\n])*"'  # strings
                     r"|(?<![0-9A-Fa-f])'(?:\\.|[^'\\\n])*'",  # characters
                     re.S)


def is_test(relative):
    stem = os.path.splitext(os.path.basename(relative))[0]
    return stem.endswith("_test") or "/tests/" in "/" + relative


def sources(root, folder):
    for directory, _, files in os.walk(os.path.join(root, folder)):
        for name in sorted(files):
            if os.path.splitext(name)[1] in (".h", ".cpp"):
                path = os.path.join(directory, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), path


def in_backend(relative):
    return any(relative.startswith(f + "/") for f in FRONT_ENDS if f != "app")


def records(root):
    """record name -> the header that declares it"""
    found = {}
    folders = sorted(name for name in os.listdir(root)
                     if os.path.isdir(os.path.join(root, name)) and name not in NOT_RECORDS
                     and not name.startswith((".", "build")))
    for folder in folders:
        for relative, path in sources(root, folder):
            if not relative.endswith(".h") or in_backend(relative) or is_test(relative):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = COMMENT.sub(" ", f.read())
            for name in EXTERN.findall(text) + ALIAS.findall(text):
                found.setdefault(name, relative)
    return found


def code_only(text):
    text = COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    return LITERAL.sub(lambda m: "\n" * m.group(0).count("\n"), text)


def named(root, found):
    """(file, line, record, header) for every use of a record in a front end"""
    uses = []
    pattern = re.compile(r"(?<![\w.>:])(" + "|".join(map(re.escape, sorted(found))) + r")\b")
    for folder in FRONT_ENDS:
        for relative, path in sources(root, folder):
            if is_test(relative):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = code_only(f.read())
            for number, line in enumerate(text.split("\n"), 1):
                for match in pattern.finditer(line):
                    name = match.group(1)
                    header = found[name]
                    if relative in FIRMWARE_READERS and not header.startswith("host/"):
                        continue
                    uses.append((relative, number, name, header))
    return uses


def main(argv):
    if len(argv) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(__file__), "..")
    found = records(root)
    uses = named(root, found)
    for relative, number, name, header in uses:
        print(f"{relative}:{number}: names the record {name} ({header}); "
              "ask host/instrument_view.h instead")
    if not uses:
        print(f"no front end names any of the {len(found)} records of the host core and the "
              "firmware")
    return 1 if uses else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
