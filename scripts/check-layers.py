#!/usr/bin/env python3
# The layering check: the include arrows between the folders of src/ point one way. Fails, naming
# the file and the include, when src/puzzle takes anything but itself, the standard library and
# nlohmann-json; when src/platform or src/app takes a game folder; when src/board takes the level,
# the menus, the ads or the scenes; or when folders include each other, directly or round a loop.
#   check-layers.py [SRC]   (SRC: the tree to check, src/ of this repository unless given)
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")

# Folders that include nothing of the game: only themselves (and, for platform, the libraries
# of the hosts).
SELF_ONLY = {"puzzle", "platform", "app"}
# What the live board may not take: it asks the layers above through its hooks.
FORBIDDEN = {"board": {"level", "meta", "ads", "scenes", "host"}}


def folder_of(path):
    rel = os.path.relpath(path, SRC)
    return rel.split(os.sep)[0]


def target_folder(source, name, quoted):
    """The src folder an include names, or None for a header from outside src."""
    if quoted:
        local = os.path.normpath(os.path.join(os.path.dirname(source), name))
        if os.path.isfile(local) and local.startswith(SRC + os.sep):
            return folder_of(local)
    head = name.split("/")[0]
    if "/" in name and os.path.isdir(os.path.join(SRC, head)):
        return head
    return None


def standard_or_json(name):
    # Standard headers have no extension (<vector>, <cstdint>, <experimental/coroutine>).
    if name.startswith("nlohmann/"):
        return True
    if name.startswith("experimental/"):
        name = name[len("experimental/"):]
    return "/" not in name and "." not in name


def main():
    problems = []
    edges = {}  # (from folder, to folder) -> first "file includes ..." seen
    for dirpath, _, files in os.walk(SRC):
        for f in sorted(files):
            if not f.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(dirpath, f)
            rel = os.path.join("src", os.path.relpath(path, SRC))
            here = folder_of(path)
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    quoted, name = m.group(1) == '"', m.group(2)
                    shown = f'{rel}:{number}: #include {m.group(1)}{name}{">" if not quoted else chr(34)}'
                    there = target_folder(path, name, quoted)
                    if here == "puzzle" and there is None and not standard_or_json(name):
                        problems.append(f"{shown}: src/puzzle takes only itself, the standard library and nlohmann-json")
                    if there is None or there == here:
                        continue
                    if here in SELF_ONLY:
                        problems.append(f"{shown}: src/{here} includes nothing of the game (src/{there})")
                    if there in FORBIDDEN.get(here, ()):
                        problems.append(f"{shown}: src/{here} may not include src/{there}; wire it through the hooks")
                    edges.setdefault((here, there), shown)

    # Folders that reach each other, directly or round a loop.
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
    reported = set()
    for a, b in sorted(edges):
        path = find_path(graph, b, a)
        if path is None:
            continue
        loop = [a] + path
        key = frozenset(zip(loop, loop[1:]))
        if key in reported:
            continue
        reported.add(key)
        names = " -> ".join("src/" + x for x in loop)
        detail = "; ".join(edges[(x, y)] for x, y in zip(loop, loop[1:]))
        problems.append(f"folders include each other ({names}): {detail}")

    for p in problems:
        print("layers: " + p)
    if problems:
        print(f"layers: {len(problems)} problem(s)")
        return 1
    print(f"layers: {len(edges)} arrows between the folders of src/, all one way")
    return 0


def find_path(graph, start, goal):
    """The shortest folder path from start to goal, or None."""
    frontier, seen = [[start]], {start}
    while frontier:
        nxt = []
        for path in frontier:
            if path[-1] == goal:
                return path
            for n in sorted(graph.get(path[-1], ())):
                if n not in seen:
                    seen.add(n)
                    nxt.append(path + [n])
        frontier = nxt
    return None


if __name__ == "__main__":
    sys.exit(main())
