#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks every include of the tree against the layers the build links.

The build is the one home of the layers: each target sees the header folders
of what it links (cmake/ZzpHeaders.cmake), and the compiler refuses the rest.
Two holes are left, and this check closes them:

- an include the compiler resolves from the including file's own folder
  ("../scores/score_file_format.h", "world.h", "sound/wave_file.h") passes
  whatever the layers say, so every project header must be named by its path
  from the top of the tree;
- a header no source of its target includes is never compiled, so its includes
  are checked against what its target sees.

Besides, the rules of play (core/) include no header that reads or writes
files or streams; the compiler cannot tell those from the rest of the
standard library. And the diagram of docs/layers.md links what the build
links: each layer of the game reaches, through the diagram's arrows, just the
layers it links in the build (cmake/ZzpLinks.cmake writes them down).

usage: check_layers.py SOURCE BUILD [--as FILE=PATH]...
  --as checks only FILE, as if it stood at PATH in the tree (for the tests).
"""

import argparse
import json
import os
import re
import shlex
import sys
from pathlib import Path

ROOMS = ("app", "bench", "core", "host", "protocol", "scores", "tests", "tools", "ui")
SOURCES = (".cpp", ".h")
SKIPPED = re.compile(r"^(build[^/]*|\.git)(/|$)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]*)[>"]')
CORE_FORBIDDEN = re.compile(
    r"^(Q[A-Za-z]*|qt[a-z]*/.*|fstream|cstdio|stdio\.h|filesystem|iostream|istream|ostream|streambuf|"
    r"syncstream|spanstream|unistd\.h|fcntl\.h|sys/.*)$"
)


def header_roots(build):
    """Each target's links to the tree: target -> [path from the top]."""
    roots = {}
    base = build / "headers"
    for target in sorted(os.listdir(base)) if base.is_dir() else []:
        links = []
        for folder, dirs, files in os.walk(base / target):
            for name in dirs + files:
                full = Path(folder) / name
                if full.is_symlink():
                    links.append(full.relative_to(base / target).as_posix())
        roots[target] = links
    return roots


def compiled_units(source, build):
    """(source path from the top, target, [include folders]) for each compile."""
    units = []
    for entry in json.loads((build / "compile_commands.json").read_text()):
        words = shlex.split(entry["command"])
        target = next((m.group(1) for w in words if (m := re.search(r"CMakeFiles/([^/]+)\.dir/", w))), None)
        folders = [w[2:] for w in words if w.startswith("-I") and len(w) > 2]
        file = Path(entry["file"]).resolve()
        if target and file.is_relative_to(source):
            units.append((file.relative_to(source).as_posix(), target, [Path(f) for f in folders]))
    return units


def seen_by(folders, build, roots):
    """What a compile with these include folders may include: paths and prefixes."""
    seen = []
    for folder in folders:
        if folder.is_relative_to(build / "headers"):
            target = folder.relative_to(build / "headers").parts[0]
            seen += roots.get(target, [])
        elif folder.is_relative_to(build):
            # Generated headers, such as core/version.h.
            for dirpath, _, files in os.walk(folder):
                seen += [(Path(dirpath) / f).relative_to(folder).as_posix() for f in files]
    return seen


def visible(include, seen):
    return any(include == s or include.startswith(s + "/") for s in seen)


def owners(path, roots):
    """The targets whose most specific link holds the file."""
    best, found = -1, []
    for target, links in roots.items():
        for link in links:
            if path == link or path.startswith(link + "/"):
                if len(link) > best:
                    best, found = len(link), [target]
                elif len(link) == best and target not in found:
                    found.append(target)
    return found


def problems(path, text, seen):
    """Each include of a file that breaks a rule, as a line to print."""
    out = []
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, include = match.groups()
        where = f"{path}:{number}: {line.strip()}"
        room = include.split("/")[0]
        if bracket == '"':
            parts = include.split("/")
            if room not in ROOMS or "." in parts or ".." in parts:
                out.append(f"{where}: name a header by its path from the top of the tree")
            elif seen is not None and not visible(include, seen):
                out.append(f"{where}: its target does not link the layer of this header")
        elif room in ROOMS and (Path(include).suffix in SOURCES):
            out.append(f'{where}: include the tree\'s own headers with quotes ("{include}")')
        if path.startswith("core/") and bracket == "<" and CORE_FORBIDDEN.match(include):
            out.append(f"{where}: the rules of play use no Qt and read or write no files or streams")
    return out


def build_links(build):
    """Each target of the game (not of the tests or benchmarks) and what it links directly."""
    links = {}
    for line in (build / "layers" / "links.txt").read_text().splitlines():
        head, _, linked = line.partition(":")
        target, folder = head.split()
        if folder.split("/")[0] not in ("tests", "bench"):
            links[target] = set(linked.split())
    return links


def diagram_links(doc):
    """The arrows of the mermaid diagram: target -> what it links."""
    block = re.search(r"```mermaid\n(.*?)```", doc.read_text(encoding="utf-8"), re.S)
    lines = block.group(1) if block else ""
    drawn = {n: set() for n in re.findall(r"^\s*([\w-]+)\[", lines, re.M)}
    for a, b in re.findall(r"^\s*([\w-]+)\s*-->\s*([\w-]+)\s*$", lines, re.M):
        drawn.setdefault(a, set()).add(b)
        drawn.setdefault(b, set())
    return drawn


def diagram_problems(source, build):
    built, drawn = build_links(build), diagram_links(source / "docs" / "layers.md")
    out = []
    # A build without the desktop makes fewer targets; those it makes are drawn as built.
    for target in sorted(built):
        if target not in drawn:
            out.append(f"docs/layers.md: the diagram lacks {target}")
        elif built[target] != drawn[target] & set(built):
            built_links, drawn_links = " ".join(sorted(built[target])), " ".join(sorted(drawn[target]))
            out.append(f"docs/layers.md: {target} links [{built_links}], the diagram draws [{drawn_links}]")
    return out


def main(argv):
    parser = argparse.ArgumentParser(description="Checks every include against the layers the build links.")
    parser.add_argument("source", type=Path)
    parser.add_argument("build", type=Path)
    parser.add_argument("--as", dest="planted", action="append", default=[], metavar="FILE=PATH")
    args = parser.parse_args(argv[1:])
    source, build = args.source.resolve(), args.build.resolve()
    planted = [a.split("=", 1) for a in args.planted]
    roots = header_roots(build)
    units = compiled_units(source, build)
    by_file = {}
    by_target = {}
    for path, target, folders in units:
        seen = seen_by(folders, build, roots)
        by_file.setdefault(path, []).append(seen)
        by_target.setdefault(target, []).extend(seen)
    folder_targets = {}
    for path, target, _ in units:
        folder_targets.setdefault(str(Path(path).parent), set()).add(target)

    def sights(path):
        """What the file may include, once for each way the build sees it; None: not built here."""
        if path in by_file:
            return by_file[path]
        if path.endswith(".cpp"):
            return [None]
        targets = owners(path, roots) or sorted(folder_targets.get(str(Path(path).parent), ()))
        if not targets:
            return [None]
        return [[s for t in targets for s in by_target.get(t, roots.get(t, []))]]

    if planted:
        files = [(path, Path(file).read_text(encoding="utf-8")) for file, path in planted]
    else:
        files = []
        for folder, dirs, names in os.walk(source):
            rel = Path(folder).relative_to(source).as_posix()
            dirs[:] = [d for d in dirs if not SKIPPED.match(d if rel == "." else f"{rel}/{d}")]
            for name in sorted(names):
                path = name if rel == "." else f"{rel}/{name}"
                if Path(name).suffix in SOURCES and path.split("/")[0] in ROOMS:
                    files.append((path, (source / path).read_text(encoding="utf-8")))
    found = set()
    unbuilt = 0
    for path, text in sorted(files):
        ways = sights(path)
        unbuilt += ways == [None]
        for seen in ways:
            found.update(problems(path, text, seen))
    if not planted:
        found.update(diagram_problems(source, build))
    for line in sorted(found):
        print(line)
    if found:
        return 1
    print(f"{len(files)} files include only what their layers link ({unbuilt} not built here: named from the top)")
    if not planted:
        print("docs/layers.md draws the links of this build")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
