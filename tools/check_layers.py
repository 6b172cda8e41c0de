#!/usr/bin/env python3
"""Keeps the folders of src/ in one order: a file includes only files of its own folder or of
folders below it, and no circle of includes runs through files of different folders.

Usage: check_layers.py [SRC_DIR]   (default: the src/ next to this script's folder)
Prints every wrong include and every such circle and exits 1 when there is one.
"""
import os
import re
import sys

# Top to bottom; a folder may include the folders after it. A sub-folder named here is a folder
# of its own (engine/sdl is only for the app); any other sub-folder belongs to its parent.
ORDER = [
    "app",
    "engine/sdl",
    "screens",
    "world",
    "combat",
    "progress",
    "data",
    "core",
    "services",
    "engine",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """The ordered folder a path under src/ belongs to, or None."""
    best = None
    for folder in ORDER:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def unit_of(path):
    """A header and its sources are one unit: foo.h, foo.cpp."""
    return os.path.splitext(path)[0]


def read_includes(src):
    """{file under src/: [included files under src/]} for every .h and .cpp."""
    includes = {}
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            with open(full, encoding="utf-8") as f:
                text = f.read()
            includes[rel] = [i for i in INCLUDE.findall(text) if os.path.isfile(os.path.join(src, i))]
    return includes


def upward_includes(includes):
    rank = {folder: i for i, folder in enumerate(ORDER)}
    problems = []
    for path, targets in sorted(includes.items()):
        here = folder_of(path)
        if here is None:
            problems.append(f"{path}: its folder is not in the order of tools/check_layers.py")
            continue
        for target in targets:
            there = folder_of(target)
            if there is not None and rank[there] < rank[here]:
                problems.append(f"{path} includes {target}: {here}/ is below {there}/")
    return problems


def strongly_connected(graph):
    """Tarjan's components of {node: set(nodes)}, iteratively so deep chains do not recurse."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def cross_folder_circles(includes):
    graph = {}
    for path, targets in includes.items():
        graph.setdefault(unit_of(path), set())
        for target in targets:
            graph.setdefault(unit_of(target), set())
            if unit_of(target) != unit_of(path):
                graph[unit_of(path)].add(unit_of(target))
    problems = []
    for component in strongly_connected(graph):
        folders = {folder_of(unit) for unit in component}
        if len(component) > 1 and len(folders) > 1:
            problems.append("a circle of includes across folders: " + ", ".join(component))
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    includes = read_includes(src)
    if not includes:
        print(f"check_layers: no sources under {src}")
        return 1
    problems = upward_includes(includes) + cross_folder_circles(includes)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} problem(s); the folder order, top to bottom: " + " > ".join(ORDER))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
