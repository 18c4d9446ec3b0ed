#!/usr/bin/env python3
"""Fails on an include circle between the files of the tree.

A file and its header are one unit (host/movie.h and host/movie.cpp are "host/movie"), so a
circle is two units that need each other, directly or through others: key_queue.cpp including
movie.h while movie.cpp includes key_queue.h is a circle. Tests and fuzz entries are left out:
they sit on top and are never included.

    check_includes.py [SOURCE_ROOT]     exit 0 no circle, 1 circles (listed), 2 bad usage
"""
import os
import re
import sys

FOLDERS = ("host", "ui", "settings", "menus", "measure", "screens", "results", "cables",
           "firmware", "app", "tools")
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
    if not found:
        print(f"no include circle among {len(graph)} units")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
