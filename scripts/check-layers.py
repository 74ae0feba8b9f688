#!/usr/bin/env python3
"""Checks what the build cannot see of the folders' layering.

The build keeps the floors: each floor is a target that sees only its own
folder and those of the floors below it, so an include that runs up or
sideways does not compile (tests/layers shows it). What it cannot see, since
a floor's folder holds all its backends and the public headers are seen by
every floor, this script checks:

- a public header (include/pixmura/) includes only public headers and the
  standard library, since it is installed alone;
- a backend's folder (posix/ or win32/ anywhere) is private to that backend:
  only its own files, the same backend of other folders, the folders that
  exist for that backend alone (ONE_BACKEND), tests, benchmarks and fuzz
  targets include it, so the rest builds with either backend;
- the host (host/) reaches the platform through the public headers and the
  areas' own headers, never into an area's backend folder, except on Windows
  the COM area (platform/com), whose machinery its own COM objects are made of;
- _WIN32 is tested only in platform/, backend folders, tests and the public
  headers (their export marks), never in shared code above the platform;
- the folders, as nodes of the include graph, form no cycle.

--graph prints the folder graph (folder -> folders it includes, with counts).
"""
import argparse
import os
import re
import sys
from collections import defaultdict
from pathlib import PurePosixPath

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cc", ".cpp.in", ".hpp.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
PLATFORM_TEST = re.compile(r'^\s*#\s*(?:if|ifdef|ifndef|elif)\b.*\b_WIN32\b')
BACKENDS = ("posix", "win32", "web")
PUBLIC = "include/pixmura"
# Folders that exist for one backend only: the VBScript binding is Windows'.
ONE_BACKEND = {"host/vbscript": "win32"}
# Where code may include any backend, or test for _WIN32 (web/ is the browser's host, on top).
ANYTHING = ("tests", "bench", "fuzz", "web")
# The one platform area whose backend folder the host may reach.
HOST, COM_AREA = "host", "platform/com"
# The platform layer is where platforms differ; the public headers' export marks too.
PLATFORM_TESTS_ALLOWED = (PUBLIC, "platform")

STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib
cstring ctime cuchar cwchar cwctype deque exception execution expected filesystem
format forward_list fstream functional future initializer_list iomanip ios iosfwd
iostream istream iterator latch limits list locale map memory memory_resource mutex
new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
semaphore set shared_mutex source_location span sstream stack stdexcept stop_token
streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h
signal.h stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h
wctype.h
""".split())


def backend_of(folder):
    """The backend folder (platform/AREA/BACKEND, library/BACKEND, ...) that
    folder lies in, or None."""
    parts = folder.split("/")
    for index, part in enumerate(parts[1:], 1):
        if part in BACKENDS:
            return "/".join(parts[:index + 1])
    return None


def same_backend(folder, backend):
    """Whether folder lies in the backend of the same name of any area."""
    mine = backend_of(folder)
    mine = mine.split("/")[-1] if mine else ONE_BACKEND.get(folder)
    return mine == backend.split("/")[-1]


def within(folder, top):
    return folder == top or folder.startswith(top + "/")


def source_files(root):
    """Project sources, relative to root; build trees and hidden folders are skipped."""
    for here, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".")
                         and not os.path.exists(os.path.join(here, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield PurePosixPath(os.path.relpath(os.path.join(here, name), root).replace(os.sep, "/"))


def resolve(root, source, delimiter, name):
    """The project file an include names, relative to root, or None: quotes
    look beside the source first, then in include/ and the project's folder
    (the build's include path); angle brackets only in include/."""
    if delimiter == '"':
        candidates = [str(source.parent / name), "include/" + name, name]
    else:
        candidates = ["include/" + name]
    for candidate in candidates:
        normal = os.path.normpath(candidate).replace(os.sep, "/")
        if not normal.startswith("..") and os.path.isfile(os.path.join(root, normal)):
            return PurePosixPath(normal)
    return None


class Include:
    def __init__(self, source, line, delimiter, name, target):
        self.source, self.line, self.name, self.target = source, line, name, target
        self.text = f"#include {delimiter}{name}{'>' if delimiter == '<' else delimiter}"
        self.external = target is None and delimiter == "<"
        self.folder = str(source.parent)
        self.target_folder = str(target.parent) if target else None

    def __str__(self):
        return f"{self.source}:{self.line}: {self.text}"


def read_includes(root):
    includes = []
    for source in source_files(root):
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as file:
            for number, line in enumerate(file, 1):
                match = INCLUDE.match(line)
                if match:
                    delimiter, name = match.groups()
                    includes.append(Include(source, number, delimiter, name,
                                            resolve(root, source, delimiter, name)))
    return includes


def problems_of(include):
    """Why this include breaks the layering; empty when it does not."""
    public_source = within(include.folder, PUBLIC)
    if include.target is None:
        if public_source and include.external and include.name not in STANDARD_HEADERS:
            return ["a public header includes a header outside the standard library"]
        return []
    target = include.target_folder
    if public_source:
        return [] if within(target, PUBLIC) else ["a public header includes a non-public header"]
    if (within(include.folder, HOST) and within(target, "platform") and backend_of(target)
            and not within(target, COM_AREA)):
        return [f"the host reaches into {target}: only the areas' own headers and {COM_AREA}"]
    backend = backend_of(target)
    if (backend and not same_backend(include.folder, backend)
            and not any(within(include.folder, top) for top in ANYTHING)):
        return [f"reaches into the backend {backend}"]
    return []


def platform_tests(root):
    """(source, line, text) of each _WIN32 test outside backend folders."""
    for source in source_files(root):
        folder = str(source.parent)
        if backend_of(folder) or ONE_BACKEND.get(folder) or any(
                within(folder, top) for top in ANYTHING + PLATFORM_TESTS_ALLOWED):
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as file:
            for number, line in enumerate(file, 1):
                if PLATFORM_TEST.match(line):
                    yield source, number, line.strip()


def folder_graph(includes):
    """folder -> {target folder -> [includes]}, without a folder's includes of itself."""
    graph = defaultdict(lambda: defaultdict(list))
    for include in includes:
        if include.target is not None and include.target_folder != include.folder:
            graph[include.folder][include.target_folder].append(include)
    return graph


def strongly_connected(graph):
    """The sets of two or more folders that reach each other (Tarjan's algorithm)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    nodes = sorted(set(graph) | {t for targets in graph.values() for t in targets})

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(graph.get(node, {})):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            members = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                members.append(member)
                if member == node:
                    break
            if len(members) > 1:
                found.append(set(members))

    sys.setrecursionlimit(max(1000, 4 * len(nodes)))
    for node in nodes:
        if node not in index:
            visit(node)
    return found


def shortest_cycle(graph, members, start):
    """The shortest path start -> ... -> start inside members, as a list of folders."""
    paths, seen = [[start]], {start}
    while paths:
        path = paths.pop(0)
        for target in sorted(set(graph.get(path[-1], {})) & members):
            if target == start:
                return path + [start]
            if target not in seen:
                seen.add(target)
                paths.append(path + [target])
    return None


def cycles(graph):
    """Distinct shortest cycles, one through each folder that lies on a cycle."""
    found = []
    for members in strongly_connected(graph):
        for start in sorted(members):
            cycle = shortest_cycle(graph, members, start)
            rotations = [cycle[i:-1] + cycle[:i + 1] for i in range(len(cycle) - 1)]
            if not any(rotation in found for rotation in rotations):
                found.append(cycle)
    return found


def print_graph(graph, folders):
    for folder in sorted(folders):
        print(folder)
        for target, edges in sorted(graph.get(folder, {}).items()):
            print(f"      -> {target} ({len(edges)})")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the project's folder (default: this script's parent)")
    parser.add_argument("--graph", action="store_true", help="print the folder graph first")
    arguments = parser.parse_args()
    root = os.path.abspath(arguments.root)

    includes = read_includes(root)
    graph = folder_graph(includes)
    if arguments.graph:
        print_graph(graph, {i.folder for i in includes} | set(graph))

    offending = [(include, problems) for include in includes for problems in [problems_of(include)] if problems]
    for include, problems in offending:
        print(f"{include}: {'; '.join(problems)}")
    tests = list(platform_tests(root))
    for source, number, text in tests:
        print(f"{source}:{number}: {text}: _WIN32 is tested only in the platform and backend folders")
    found = cycles(graph)
    for cycle in found:
        print(f"cycle: {' -> '.join(cycle)}")
        for folder, target in zip(cycle, cycle[1:]):
            for include in graph[folder][target]:
                print(f"  {include}")
    if offending or tests or found:
        print(f"layers: {len(offending)} offending includes, {len(tests)} platform tests outside backends, "
              f"{len(found)} cycles between folders")
        return 1
    folders = len({i.folder for i in includes})
    print(f"layers: {len(includes)} includes in {folders} folders, no cycles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
