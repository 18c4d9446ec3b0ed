#!/usr/bin/env python3
"""Fails on an include circle between the files of the tree, on an include that runs up the
layers of the firmware, or on a production file named like a test.

A file and its header are one unit (host/movie.h and host/movie.cpp are "host/movie"), so a
circle is two units that need each other, directly or through others: key_queue.cpp including
movie.h while movie.cpp includes key_queue.h is a circle. Tests and fuzz entries are left out:
they sit on top and are never included.

Which unit is a test's the build says, not its name: the configured build lists every source it
compiles (BUILD_SOURCES, written by tests/CMakeLists.txt: "test PATH" for a source of a program
that links a test framework, "production PATH" for every other). A unit is a test's when its
sources are compiled only into test programs. A file this configuration does not compile at all
(the browser page without Emscripten, the Qt tests without Qt) is checked as production unless
its name ends in _test; a compiled production file must not end in _test.

Each folder is one library, and the libraries form layers (LAYERS, lowest first): a file may
include files of its own folder and of the layers below it, never of one above. The backends
(host/headless, host/qt, host/web) stand on the host core alone; app/ and tools/ sit on top.

    check_includes.py SOURCE_ROOT BUILD_SOURCES
                        exit 0 all sound, 1 circles, upward includes or production files named
                        like tests (listed), 2 bad usage or an unreadable BUILD_SOURCES
"""
import os
import re
import sys

FOLDERS = ("host", "ui", "settings", "menus", "measure", "modes", "screens", "results", "cables",
           "firmware", "app", "tools")
LAYERS = ("host", "ui", "settings", "menus", "measure", "cables", "results", "modes", "screens",
          "firmware")
BACKENDS = {"host/headless": ("host",), "host/qt": ("host",), "host/web": ("host", "host/headless"),
            "host/pdf": ("host",)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_build_sources(path):
    """path relative to the source root -> "test" or "production"; production wins when a source
    is compiled into both."""
    kinds = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            kind, _, source = line.partition(" ")
            if kind not in ("test", "production") or not source:
                raise ValueError(f"{path}:{number}: not \"test PATH\" or \"production PATH\"")
            source = os.path.normpath(source)
            if kinds.get(source) != "production":
                kinds[source] = kind
    return kinds


def unit_kinds(root, built):
    """unit -> "test", "production" or "unbuilt", and the unit's files."""
    files = {}
    for folder in FOLDERS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                stem, ext = os.path.splitext(name)
                if ext in (".h", ".cpp"):
                    path = os.path.relpath(os.path.join(directory, name), root)
                    files.setdefault(os.path.splitext(path)[0], []).append(path)
    kinds = {}
    for unit, paths in files.items():
        found = {built[path] for path in paths if path in built}
        if "production" in found:
            kinds[unit] = "production"
        elif found:
            kinds[unit] = "test"
        else:
            kinds[unit] = "test" if unit.endswith("_test") else "unbuilt"
    return kinds, files


def units(root, kinds, files):
    """unit -> set of units it includes, for every unit that is not a test's"""
    graph = {}
    for unit in sorted(files):
        if kinds[unit] == "test":
            continue
        needs = graph.setdefault(unit, set())
        for path in files[unit]:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                if os.path.exists(os.path.join(root, included)):
                    other = os.path.splitext(os.path.normpath(included))[0]
                    if other != unit:
                        needs.add(other)
    return graph


def circles(graph):
    """The strongly connected groups of more than one unit (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(found)


def folder_of(unit):
    """The library a unit belongs to: a backend, a layer, or None for app/ and tools/."""
    for backend in BACKENDS:
        if unit.startswith(backend + "/"):
            return backend
    top = unit.split("/")[0]
    return top if top in LAYERS else None


def upward(graph):
    """Every include of a unit from a folder it may not include: (unit, included) pairs."""
    found = []
    for unit in sorted(graph):
        mine = folder_of(unit)
        if mine is None:
            continue
        allowed = set(BACKENDS[mine]) if mine in BACKENDS else set(LAYERS[:LAYERS.index(mine)])
        allowed.add(mine)
        for other in sorted(graph[unit]):
            theirs = folder_of(other)
            if theirs is not None and theirs not in allowed:
                found.append((unit, other))
    return found


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root, build_sources = argv[1], argv[2]
    try:
        built = read_build_sources(build_sources)
    except (OSError, ValueError) as e:
        print(f"{e}\n(the configured build writes BUILD_SOURCES; configure it first)",
              file=sys.stderr)
        return 2
    kinds, files = unit_kinds(root, built)
    graph = units(root, kinds, files)
    found = circles(graph)
    for group in found:
        members = set(group)
        links = [f"{a} -> {b}" for a in group for b in sorted(graph[a]) if b in members]
        print("include circle: " + ", ".join(group) + "\n  " + "\n  ".join(links))
    wrong = upward(graph)
    for unit, other in wrong:
        print(f"include runs up the layers: {unit} -> {other}")
    misnamed = [u for u in sorted(kinds) if kinds[u] == "production" and u.endswith("_test")]
    for unit in misnamed:
        print(f"production file named like a test: {unit} (the build compiles it into a program)")
    if found or wrong or misnamed:
        return 1
    tests = sum(1 for kind in kinds.values() if kind == "test")
    print(f"no include circle among {len(graph)} units ({tests} test units left out); every "
          "include runs down the layers " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
