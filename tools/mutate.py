#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Mutation pass over the game's rules and its score file: each mutant
changes one number, one comparison or one logical operator in core/ (or
applies one hand-written change from MANUAL below), or, with --statements,
deletes one statement or swaps two adjacent ones in core/, scores/ or host/;
the tests of the mutated folder are rebuilt and run, and the mutant is
killed when they fail. Survivors are printed; the ones known to be equivalent
(docs/mutation-testing.md) are marked.

usage: tools/mutate.py [--headers | --statements] [--workers N] [--jobs N] [--only TEXT] [--tests-from REV]
                       [--sample N] [--list]

The tree is copied to a temporary folder of its own per worker and built
there (core tests only, no optimisation), so the working tree is never
touched and a run can go on while you work. Exit status 0 when every mutant
that survives is a known equivalent one.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

WALLS = """    if (world.state.shotLive == 1 && outsideField(form.playerBall, form.field)) {
        endShot(world, false);
        return true;
    }
"""
TARGETS = """    if (const int target = touchedTarget(world, form); target != kNoTarget) {
        endShot(world, target == world.state.hitIndex);
        return true;
    }
"""

# Hand-written mutations the generic operators cannot make: orders of tests
# and terms dropped from a rule. Each is (name, file, old text, new text); the
# old text must occur exactly once.
MANUAL = [
    ("ball band 300 -> 330", "core/target_motion.cpp",
     "{Side::Left, {Side::Right, -300}", "{Side::Left, {Side::Right, -330}"),
    ("ball band 300 -> 320", "core/target_motion.cpp",
     "{Side::Left, {Side::Right, -300}", "{Side::Left, {Side::Right, -320}"),
    ("obstacle band 220 -> 200", "core/target_motion.cpp",
     "{Side::Bottom, -220}", "{Side::Bottom, -200}"),
    ("obstacle band 220 -> 250", "core/target_motion.cpp",
     "{Side::Bottom, -220}", "{Side::Bottom, -250}"),
    ("touch test without the bottom midpoint", "core/player_ball.cpp",
     "pointInside(ball.centreX(), ball.bottom(), other) ||", "false ||"),
    ("touch test without the top midpoint", "core/player_ball.cpp",
     "|| pointInside(ball.centreX(), ball.top, other)", "|| false"),
    ("touch test without the left midpoint", "core/player_ball.cpp",
     "return pointInside(ball.left, ball.centreY(), other) ||", "return false ||"),
    ("touch test without the right midpoint", "core/player_ball.cpp",
     "|| pointInside(ball.right(), ball.centreY(), other) ||", "|| false ||"),
    ("walls tested after the target balls", "core/player_ball.cpp",
     WALLS + TARGETS, TARGETS + WALLS),
]

# The test programs that judge a mutant of each folder, and the folders of
# their sources (replaced by another revision's with --tests-from).
TESTS = {
    "core": ["tests/core/zzp_core_tests"],
    "scores": ["tests/scores/zzp_scores_tests", "tests/scores/zzp_score_steps_tests", "tests/core/zzp_core_tests"],
    "host": ["tests/scores/zzp_scores_tests", "tests/scores/zzp_score_steps_tests", "tests/core/zzp_core_tests"],
}
TEST_SOURCES = ["tests/core", "tests/scores"]

COMPARISONS = {" < ": [" <= "], " <= ": [" < "], " > ": [" >= "], " >= ": [" > "],
               " == ": [" != "], " != ": [" == "], " && ": [" || "], " || ": [" && "]}
NUMBER = re.compile(r"(?<![\w.])(\d+)(\.\d+)?(f?)(?![\w.])")


@dataclass
class Mutant:
    name: str
    file: str
    line: int  # 1-based; 0 for a hand-written one
    old: str
    new: str
    span: int = 1  # the lines replaced, from `line` on

    def apply(self, text):
        """The mutated text, or None when a hand-written change no longer fits."""
        if self.line == 0:
            return text.replace(self.old, self.new) if text.count(self.old) == 1 else None
        lines = text.split("\n")
        lines[self.line - 1:self.line - 1 + self.span] = [self.new]
        return "\n".join(lines)


def code_part(line):
    """The line without its comment, or None for lines that hold no rule."""
    stripped = line.strip()
    if stripped.startswith(("#", "//", "/*", "*", "namespace", "}  // namespace")):
        return None
    return line.split("//")[0]


def outside_strings(line, start):
    return line[:start].count('"') % 2 == 0


def generic_mutants(path):
    rel = str(path.relative_to(ROOT))
    for number, line in enumerate(path.read_text().split("\n"), start=1):
        code = code_part(line)
        # Declarations of pure virtual functions hold no number of the game.
        if code is None or "static_assert" in code or code.rstrip().endswith("= 0;"):
            continue
        for token, replacements in COMPARISONS.items():
            for match in re.finditer(re.escape(token), code):
                if not outside_strings(code, match.start()):
                    continue
                for replacement in replacements:
                    new = line[:match.start()] + replacement + line[match.end():]
                    yield Mutant(f"{token.strip()} -> {replacement.strip()}", rel, number, line, new)
        for match in NUMBER.finditer(code):
            if not outside_strings(code, match.start()):
                continue
            value = int(match.group(1))
            for changed in ([1] if value == 0 else [value - 1, value + 1]):
                text = str(changed) + (match.group(2) or "") + match.group(3)
                new = line[:match.start()] + text + line[match.end():]
                yield Mutant(f"{match.group(0)} -> {text}", rel, number, line, new)


# A line that starts a statement of its own: the line before it ends one, opens
# or closes a block, or is a label.
STATEMENT_END = (";", "{", "}", ":")
NOT_A_STATEMENT = re.compile(r"^(return\b|using\b|const\b|constexpr\b|static\b|struct\b|class\b|enum\b|"
                             r"template\b|namespace\b|case\b|default\b|public:|private:|protected:|#|//|\*|/\*)")
# A declaration: a type, then a name ("GameState& s = ...", "std::string line;").
DECLARATION = re.compile(r"^[\w:<>,]+[&*\s]+[&*]?\w+\s*(=|\{|;|\()")
BARE_CALL = re.compile(r"^[\w.:>\-\[\]()]*\w\(.*\);$")


def simple_statement(code):
    """True for one whole statement on one line that can be dropped and still
    build: an assignment, a call, an increment, a one-line if or loop, a break."""
    stripped = code.strip()
    if not stripped.endswith(";") or NOT_A_STATEMENT.match(stripped) or DECLARATION.match(stripped):
        return False
    return stripped.count("(") == stripped.count(")") and stripped.count("{") == stripped.count("}")


def statement_mutants(path):
    """Each statement deleted; each two adjacent statements swapped (two calls
    in a row by their own name, as the order of calls)."""
    rel = str(path.relative_to(ROOT))
    lines = path.read_text().split("\n")
    starts = []
    previous = "{"
    for number, line in enumerate(lines, start=1):
        code = code_part(line)
        if code is None or not code.strip():
            continue
        if previous.endswith(STATEMENT_END) and simple_statement(code):
            starts.append(number)
        previous = code.rstrip()
    for number in starts:
        yield Mutant("statement deleted", rel, number, lines[number - 1], "")
    for number in starts:
        after = number + 1
        if after not in starts:
            continue
        first, second = lines[number - 1], lines[after - 1]
        indent = len(first) - len(first.lstrip())
        if indent != len(second) - len(second.lstrip()):
            continue
        calls = BARE_CALL.match(first.strip()) and BARE_CALL.match(second.strip())
        name = "calls swapped" if calls else "statements swapped"
        yield Mutant(name, rel, number, first, second + "\n" + first, span=2)


def all_mutants(headers, statements=False):
    """The rules' sources; the headers too when asked (every test is rebuilt for
    most of them, so they take hours rather than minutes)."""
    mutants = []
    if statements:
        for folder in ("core", "scores", "host"):
            for path in sorted((ROOT / folder).glob("*.cpp")):
                mutants.extend(statement_mutants(path))
        return mutants
    for path in sorted((ROOT / "core").glob("*.h" if headers else "*.cpp")):
        mutants.extend(generic_mutants(path))
    if not headers:
        mutants.extend(Mutant(name, file, 0, old, new) for name, file, old, new in MANUAL)
    return mutants


def known_equivalents():
    """Mutants listed in the docs as equivalent, by file, change and the line
    as it stands: lines "- `FILE` · `CHANGE` · `LINE`", so they survive edits
    elsewhere in the file."""
    doc = ROOT / "docs" / "mutation-testing.md"
    found = set()
    if doc.exists():
        for line in doc.read_text().split("\n"):
            match = re.match(r"- `([^`]+)` · `([^`]+)` · `([^`]+)`", line)
            if match:
                found.add(match.groups())
    return found


def key(mutant):
    return (mutant.file, mutant.name, mutant.old.strip() if mutant.line else mutant.name)


class Worker:
    def __init__(self, base, tests_from, jobs):
        self.jobs = jobs
        self.src = Path(base) / "src"
        self.build = Path(base) / "build"
        files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT, check=True,
                               capture_output=True, text=True).stdout.split()
        for name in files:
            if (ROOT / name).is_file():
                target = self.src / name
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(ROOT / name, target)
        if tests_from:
            # The code as it is against the tests of another revision.
            for folder in TEST_SOURCES:
                shutil.rmtree(self.src / folder)
            archive = subprocess.run(["git", "archive", tests_from, *TEST_SOURCES], cwd=ROOT, check=True,
                                     capture_output=True).stdout
            subprocess.run(["tar", "-x", "-C", self.src], input=archive, check=True)
        # The library's bounds checks on: an index past an array stops the
        # tests instead of quietly writing into the next member.
        subprocess.run(["cmake", "-S", self.src, "-B", self.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=None",
                        "-DCMAKE_CXX_FLAGS=-O0 -g0 -D_GLIBCXX_ASSERTIONS", "-DZZP_BUILD_UI=OFF", "-DZZP_BUILD_BENCH=OFF"],
                       check=True, capture_output=True)
        for folder in TESTS:
            self.make(folder)
        # Tests that fail on the code as it is (another revision's, say) judge
        # no mutant.
        self.filters = {}
        for program in {p for programs in TESTS.values() for p in programs}:
            out = subprocess.run([self.build / program, "--gtest_brief=1"], cwd=self.build, capture_output=True,
                                 text=True).stdout
            failing = sorted(set(re.findall(r"^\[  FAILED  \] ([\w/.]+)", out, re.M)))
            self.filters[program] = ["--gtest_filter=-" + ":".join(failing)] if failing else []
            for name in failing:
                print(f"left out, fails unmutated: {program} {name}", file=sys.stderr, flush=True)

    def make(self, folder):
        targets = [Path(program).name for program in TESTS[folder]]
        return subprocess.run(["cmake", "--build", self.build, "--target", *targets, f"-j{self.jobs}"],
                              capture_output=True).returncode == 0

    def run_group(self, group):
        """Mutants of one file, one after the other; the file is restored after."""
        path = self.src / group[0].file
        original = path.read_text()
        try:
            return [self.run(mutant, path, original) for mutant in group]
        finally:
            path.write_text(original)

    def run(self, mutant, path, original):
        mutated = mutant.apply(original)
        if mutated is None:
            return "stale"
        path.write_text(mutated)
        folder = mutant.file.split("/")[0]
        if not self.make(folder):
            return "no build"
        for program in TESTS[folder]:
            try:
                tests = subprocess.run([self.build / program, "--gtest_brief=1", *self.filters[program]],
                                       cwd=self.build, capture_output=True, timeout=60)
            except subprocess.TimeoutExpired:
                return "killed"
            if tests.returncode != 0:
                return "killed"
        return "survived"


def groups_of(mutants, size=12):
    """Runs of mutants of one file, so that a build recompiles one file's users."""
    groups = []
    for m in mutants:
        if groups and groups[-1][0].file == m.file and len(groups[-1]) < size:
            groups[-1].append(m)
        else:
            groups.append([m])
    return groups


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--workers", type=int, default=3, help="builds side by side (default 3)")
    parser.add_argument("--jobs", type=int, default=2, help="compile jobs of each build (default 2)")
    parser.add_argument("--headers", action="store_true", help="mutate core/'s headers instead of its sources")
    parser.add_argument("--statements", action="store_true",
                        help="delete and swap statements of core/, scores/ and host/ instead")
    parser.add_argument("--sample", type=int, default=0, metavar="N",
                        help="only every Nth mutant (1 in N, the same ones each run)")
    parser.add_argument("--only", default="", help="only mutants whose file or name contains this text")
    parser.add_argument("--tests-from", metavar="REV", help="run the core tests of this git revision instead")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    args = parser.parse_args()

    mutants = [m for m in all_mutants(args.headers, args.statements) if args.only in m.file or args.only in m.name]
    if args.sample > 1:
        mutants = mutants[::args.sample]
    if args.list:
        for m in mutants:
            print(f"{m.file}:{m.line} {m.name}")
        print(f"{len(mutants)} mutants")
        return 0

    started = time.monotonic()
    equivalents = known_equivalents()
    results = {}
    with tempfile.TemporaryDirectory(prefix="zzp-mutate-") as base:
        with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
            free = list(pool.map(lambda i: Worker(Path(base) / str(i), args.tests_from, args.jobs), range(args.workers)))

            def job(group):
                worker = free.pop()
                try:
                    return worker.run_group(group)
                finally:
                    free.append(worker)

            groups = sorted(groups_of(mutants), key=lambda group: not group[0].file.endswith(".cpp"))
            futures = {pool.submit(job, group): group for group in groups}
            for future in concurrent.futures.as_completed(futures):
                for mutant, outcome in zip(futures[future], future.result()):
                    results[id(mutant)] = outcome
                    if outcome == "survived":
                        print(f"survived: {mutant.file}:{mutant.line}: {mutant.name}: {mutant.new.strip()}",
                              file=sys.stderr, flush=True)
                print(f"{len(results)}/{len(mutants)}", file=sys.stderr, flush=True)

    counts = {"killed": 0, "survived": 0, "no build": 0, "stale": 0}
    unexplained = 0
    for m in mutants:
        outcome = results[id(m)]
        counts[outcome] += 1
        if outcome == "stale":
            print(f"STALE      {m.name}: its text is no longer in {m.file}; mend MANUAL")
            unexplained += 1
        if outcome != "survived":
            continue
        equivalent = key(m) in equivalents
        unexplained += not equivalent
        mark = "equivalent" if equivalent else "SURVIVED"
        print(f"{mark:10} - `{m.file}` · `{m.name}` · `{m.old.strip()}`")
    by_file = {}
    for m in mutants:
        row = by_file.setdefault(m.file if m.line else "hand-written", [0, 0, 0])
        outcome = results[id(m)]
        row[0] += outcome == "killed"
        row[1] += outcome == "survived"
        row[2] += outcome == "no build"
    print(f"\n| file | killed | survived | no build |\n|---|---|---|---|")
    for file, (killed, survived, broken) in sorted(by_file.items()):
        print(f"| {file} | {killed} | {survived} | {broken} |")
    print(f"| all | {counts['killed']} | {counts['survived']} | {counts['no build']} |")
    print(f"\n{len(mutants)} mutants in {time.monotonic() - started:.0f} s; "
          f"{counts['survived'] - unexplained} known equivalent, {unexplained} unexplained survivors")
    return 0 if unexplained == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
