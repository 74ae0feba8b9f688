#!/usr/bin/env python3
"""Compiles every public header beside <windows.h> with the MinGW compiler.

Each header is compiled after <windows.h> and before it, warnings as errors,
and its own text is compared between the two: a name that <windows.h> turns
into another (a function-like name such as LoadBitmap becoming LoadBitmapA)
compiles, but then declares something else than the library defines.
"""
import argparse
import concurrent.futures
import contextlib
import difflib
import json
import os
import re
import shlex
import subprocess
import sys
from collections import defaultdict

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cross_project  # noqa: E402

ORDERS = {"windows_first": "<windows.h> first", "header_first": "header first"}
LINE_MARKER = re.compile(r'^# \d+ "([^"]*)"')
TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|\S")
DIAGNOSTIC = re.compile(r"^(.*?):\d+(?::\d+)?: (fatal error|error|warning|note): ")


class Unit:
    """One translation unit: a header in one order, with its compile command."""

    def __init__(self, entry, units_dir):
        relative = os.path.relpath(entry["file"], units_dir).replace(os.sep, "/")
        self.order, _, rest = relative.partition("/")
        self.header = rest[: -len(".cpp")]
        self.directory = entry["directory"]
        self.arguments = shlex.split(entry["command"])
        # The compiler keeps the preprocessed text beside the object (-save-temps=obj).
        output = os.path.join(self.directory, self.arguments[self.arguments.index("-o") + 1])
        self.preprocessed = os.path.splitext(output)[0] + ".ii"

    def compile(self):
        """Compiles the unit, and so preprocesses it, in one run of the compiler."""
        return subprocess.run([*self.arguments, "-save-temps=obj"], cwd=self.directory, capture_output=True,
                              text=True)

    def preprocess(self):
        """The preprocessed text's path, or None; preprocessed again where the
        compile stopped before it kept the text."""
        if os.path.isfile(self.preprocessed):
            return self.preprocessed
        arguments = [a for a in self.arguments if a != "-Werror"]
        arguments[arguments.index("-c")] = "-E"
        arguments[arguments.index("-o") + 1] = self.preprocessed
        result = subprocess.run(arguments, cwd=self.directory, capture_output=True, text=True)
        return self.preprocessed if result.returncode == 0 else None


def public_tokens(preprocessed, public_dir):
    """The tokens of each public header in a preprocessed unit, by header."""
    tokens, current = defaultdict(list), None
    with open(preprocessed, encoding="utf-8", errors="replace") as text:
        for line in text:
            marker = LINE_MARKER.match(line)
            if marker:
                path = os.path.normpath(marker.group(1))
                current = os.path.relpath(path, public_dir) if path.startswith(public_dir + os.sep) else None
            elif current:
                tokens[current].extend(TOKEN.findall(line))
    return tokens


def renamings(alone, beside):
    """What <windows.h> made of a header's tokens, as 'before -> after' texts."""
    def text(tokens):
        joined = " ".join(tokens) or "(nothing)"
        return joined if len(joined) <= 60 else joined[:57] + "..."

    matcher = difflib.SequenceMatcher(a=alone, b=beside, autojunk=False)
    return {f"{text(alone[a0:a1])} -> {text(beside[b0:b1])}"
            for tag, a0, a1, b0, b1 in matcher.get_opcodes() if tag != "equal"}


def culprits(diagnostics, directory, public_dir):
    """The public headers that the errors point at; else those their notes name
    (a macro of <windows.h> clashing with a header's is reported in <windows.h>)."""
    found = {"note": set(), "error": set()}
    for line in diagnostics.splitlines():
        match = DIAGNOSTIC.match(line)
        if match:
            path = os.path.normpath(os.path.join(directory, match.group(1)))
            if path.startswith(public_dir + os.sep):
                found["note" if match.group(2) == "note" else "error"].add(os.path.relpath(path, public_dir))
    return found["error"] or found["note"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the project's folder")
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="the shared cross build, configured")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    arguments = parser.parse_args()
    source = os.path.abspath(arguments.source)
    build = cross_project.shared_build(arguments.build, os.path.abspath(arguments.toolchain), "configured")
    public_dir = os.path.join(source, "include")

    # The units that tests/windows/public_headers writes, each a header in one order.
    units_dir = os.path.join(build, "public_headers")
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        units = [Unit(entry, units_dir) for entry in json.load(commands)
                 if entry["file"].startswith(units_dir + os.sep) and entry["file"].endswith(".hpp.cpp")]
    compiler = os.path.basename(units[0].arguments[0]) if units else "?"

    for unit in units:  # from an earlier run
        with contextlib.suppress(FileNotFoundError):
            os.remove(unit.preprocessed)
    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        results = dict(zip(units, pool.map(Unit.compile, units)))
        preprocessed = dict(zip(units, pool.map(Unit.preprocess, units)))

    headers = sorted({unit.header for unit in units})
    failed = defaultdict(list)  # header -> the orders it fails in
    for unit in sorted(units, key=lambda u: (u.header, u.order)):
        result = results[unit]
        if result.returncode == 0:
            continue
        output = result.stdout + result.stderr
        blamed = culprits(output, unit.directory, public_dir)
        failed[unit.header].append(ORDERS[unit.order] + "".join(
            f", errors in {b}" for b in sorted(blamed) if b != unit.header))
        print(f"FAILED {unit.header} ({ORDERS[unit.order]})")
        if unit.header in blamed or not blamed:
            print("  " + output.rstrip().replace("\n", "\n  "))
        else:
            print(f"  the errors are in {', '.join(sorted(blamed))}")

    renamed = defaultdict(set)  # header -> what <windows.h> made of its text
    by_header = defaultdict(dict)
    for unit in units:
        if preprocessed[unit]:
            by_header[unit.header][unit.order] = public_tokens(preprocessed[unit], public_dir)
    for orders in by_header.values():
        if len(orders) == len(ORDERS):
            alone, beside = orders["header_first"], orders["windows_first"]
            for header in set(alone) | set(beside):
                renamed[header].update(renamings(alone.get(header, []), beside.get(header, [])))

    print(f"\npublic headers beside <windows.h>, compiled with {compiler}:")
    bad = 0
    for header in headers:
        problems = []
        if failed[header]:
            problems.append("does not compile (" + "; ".join(failed[header]) + ")")
        if renamed[header]:
            problems.append("<windows.h> changes its text: " + ", ".join(sorted(renamed[header])))
        bad += bool(problems)
        print(f"  {'FAILED' if problems else 'ok    '} {header}" + (": " + "; ".join(problems) if problems else ""))
    print(f"public headers: {bad} of {len(headers)} fail beside <windows.h>")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
