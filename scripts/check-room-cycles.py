#!/usr/bin/env python3
"""Fails when the folders ("rooms") of src/core and src/ui include each other
in a cycle. A room is the folder a file lives in (core/document, ui/search,
...); a file's #include "core/..." or "ui/..." of another room is an edge
from its room to that one. Every cycle is printed with one include per edge
that makes it, so that the fix (moving what both rooms use one level down)
is plain to see.

Usage: scripts/check-room-cycles.py [SOURCE_ROOT]   (default: src)
"""
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"((?:core|ui)/[^"]+)"')


def room_edges(root):
    edges = {}
    example = {}
    for folder, _, names in os.walk(root):
        room = os.path.relpath(folder, root)
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = os.path.dirname(match.group(1))
                    if target and target != room:
                        edges.setdefault(room, set()).add(target)
                        example.setdefault((room, target), f"{path} includes {match.group(1)}")
    return edges, example


def cycles(edges):
    """The strongly connected groups of more than one room (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(room):
        index[room] = low[room] = counter[0]
        counter[0] += 1
        stack.append(room)
        on_stack.add(room)
        for other in sorted(edges.get(room, ())):
            if other not in index:
                visit(other)
                low[room] = min(low[room], low[other])
            elif other in on_stack:
                low[room] = min(low[room], index[other])
        if low[room] == index[room]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == room:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for room in sorted(edges):
        if room not in index:
            visit(room)
    return groups


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "src"
    edges, example = room_edges(root)
    groups = cycles(edges)
    for group in groups:
        print("Rooms that include each other in a cycle: " + ", ".join(group))
        for room in group:
            for other in sorted(edges.get(room, ())):
                if other in group:
                    print(f"  {room} -> {other}: {example[(room, other)]}")
    if groups:
        return 1
    print(f"No include cycle between the {len(set(edges) | {t for s in edges.values() for t in s})} rooms of {root}.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
