#!/usr/bin/env python3
"""Fails on an include circle between the files of the tree, or on an include that runs up the
layers of the firmware.

A file and its header are one unit (host/movie.h and host/movie.cpp are "host/movie"), so a
circle is two units that need each other, directly or through others: key_queue.cpp including
movie.h while movie.cpp includes key_queue.h is a circle. Tests and fuzz entries are left out:
they sit on top and are never included.

Each folder is one library, and the libraries form layers (LAYERS, lowest first): a file may
include files of its own folder and of the layers below it, never of one above. The backends
(host/headless, host/qt, host/web) stand on the host core alone; app/ and tools/ sit on top.

    check_includes.py [SOURCE_ROOT]     exit 0 all sound, 1 circles or upward includes (listed),
                                        2 bad usage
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


def units(root):
    """unit -> set of units it includes"""
    graph = {}
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                stem, ext = os.path.splitext(name)
                if ext not in (".h", ".cpp") or stem.endswith("_test"):
                    continue
                path = os.path.join(directory, name)
                unit = os.path.relpath(os.path.join(directory, stem), root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                needs = graph.setdefault(unit, set())
                for included in INCLUDE.findall(text):
                    if os.path.exists(os.path.join(root, included)):
                        other = os.path.splitext(included)[0]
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
    if len(argv) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(__file__), "..")
    graph = units(root)
    found = circles(graph)
    for group in found:
        members = set(group)
        links = [f"{a} -> {b}" for a in group for b in sorted(graph[a]) if b in members]
        print("include circle: " + ", ".join(group) + "\n  " + "\n  ".join(links))
    wrong = upward(graph)
    for unit, other in wrong:
        print(f"include runs up the layers: {unit} -> {other}")
    if not found and not wrong:
        print(f"no include circle among {len(graph)} units; every include runs down the layers "
              + " < ".join(LAYERS))
    return 1 if found or wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
