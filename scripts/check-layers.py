#!/usr/bin/env python3
"""Checks that includes between the project's folders only point down.

Every #include of the project's C++ sources is resolved to a file, and so to a
folder (the directory of the file). The folders sit on these floors, lowest
first:

   0  include/pixmura/**    public headers: only other public headers and the
                            standard library, since they are installed alone
   1  platform/automation   values and errors, which the other areas raise
   2  platform/pictures     colours, pixels, pictures and codecs
   3  platform/raster       surfaces and device contexts: surfaces take
                            pictures and save what they show
   4  platform/hosting      the container side: automation values, pictures
   5  platform/dialogs      windows drawn with raster and pictures (hosting
                            and dialogs need nothing of each other)
   6  control/shared        the control's state and conventions
   7  store, compositor, convert, about
                            side by side: none includes another
   8  control               the control object and what wraps it
   9  host                  only public headers and its own
      tools                 the build's own programs (the type library
                            writer), which read the control's tables
      packaging             the installers' generator, which reads the
                            registration table
  10  tests, bench, fuzz    anything
      examples              programs built against the installed library
      web                   the browser's host: the hosts' model, the
                            control's table and the library linked in

A platform area's folders (its own, and each backend's portable/, win32/, web/) sit
together. Seen from outside include/, a public header sits with what it
belongs to: include/pixmura/platform/AREA with that area, include/pixmura/control
with control/shared, so a platform area cannot reach a higher area, nor the
control, through the public API. A backend's folder (portable/ or win32/ of a
platform area, or of any other folder such as control/win32) is private to that
backend: only its own files, the same backend of other areas, tests,
benchmarks and fuzz targets include it, so the rest builds with either backend.

Fails on an include that points up or sideways, into a backend, out of the
public headers or to no file, on a folder that has no floor, and on any cycle
between folders. --graph prints the folder graph.
"""
import argparse
import os
import re
import sys
from collections import defaultdict
from pathlib import PurePosixPath

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cc", ".cpp.in", ".hpp.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
BACKENDS = ("portable", "win32", "web")
PUBLIC = "include/pixmura"

# (folder prefix, floor, group); the longest prefix names a folder's floor.
# Folders of one group may include each other; groups on one floor may not.
FLOORS = [
    (PUBLIC, 0, "public"),
    ("platform/automation", 1, "platform/automation"),
    ("platform/pictures", 2, "platform/pictures"),
    ("platform/raster", 3, "platform/raster"),
    ("platform/hosting", 4, "platform/hosting"),
    ("platform/dialogs", 5, "platform/dialogs"),
    ("control/shared", 6, "control/shared"),
    ("store", 7, "store"),
    ("compositor", 7, "compositor"),
    ("convert", 7, "convert"),
    ("about", 7, "about"),
    ("control", 8, "control"),
    ("host", 9, "host"),
    ("tools", 9, "tools"),
    ("packaging", 9, "packaging"),
    ("tests", 10, "tests"),
    ("bench", 10, "bench"),
    ("examples", 10, "examples"),
    ("fuzz", 10, "fuzz"),
    ("web", 10, "web"),
]
# Where a public folder sits when something outside include/ includes it: the
# control's public headers are its interface, which the shared floor serves.
PUBLIC_PLACES = [(PUBLIC + "/" + prefix, floor, group)
                 for prefix, floor, group in FLOORS if prefix.startswith("platform/")]
PUBLIC_PLACES.append((PUBLIC + "/control", 6, "control/shared"))
TOP_FLOOR = 10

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


def place(folder, table):
    """The (floor, group) of the longest prefix of folder in table, or None."""
    best = None
    for prefix, floor, group in table:
        if folder == prefix or folder.startswith(prefix + "/"):
            if best is None or len(prefix) > len(best[0]):
                best = (prefix, floor, group)
    return best and best[1:]


def backend_of(folder):
    """The backend folder (platform/AREA/BACKEND, control/BACKEND, ...) that
    folder lies in, or None."""
    parts = folder.split("/")
    for index, part in enumerate(parts[1:], 1):
        if part in BACKENDS:
            return "/".join(parts[:index + 1])
    return None


def same_backend(folder, backend):
    """Whether folder lies in the backend of the same name of any area."""
    mine = backend_of(folder)
    return mine is not None and mine.split("/")[-1] == backend.split("/")[-1]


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
    here = place(include.folder, FLOORS)
    if here is None:
        return [f"{include.folder} has no floor in the layering"]
    floor, group = here
    if include.target is None:
        if include.external:
            if floor == 0 and include.name not in STANDARD_HEADERS:
                return ["a public header includes a header outside the standard library"]
            return []
        return ["names no file of the project"]
    target = include.target_folder
    if floor == 0:
        return [] if within(target, PUBLIC) else ["a public header includes a non-public header"]
    there = place(target, FLOORS)
    if there is None:
        return [f"{target} has no floor in the layering"]
    if within(target, PUBLIC):
        there = place(target, PUBLIC_PLACES) or there
    problems = []
    backend = backend_of(target)
    if backend and not same_backend(include.folder, backend) and floor < TOP_FLOOR:
        problems.append(f"reaches into the backend {backend}")
    if group == "host" and not (within(target, PUBLIC) or within(target, "host")):
        problems.append("host includes only public headers and its own")
    if there[0] > floor:
        problems.append(f"points up from floor {floor} ({group}) to floor {there[0]} ({target})")
    elif there[0] == floor and there[1] != group:
        problems.append(f"{group} and {there[1]} sit side by side and never include each other")
    return problems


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
    def floor_of(folder):
        found = place(folder, FLOORS)
        return found[0] if found else -1

    for folder in sorted(folders, key=lambda f: (floor_of(f), f)):
        outside = place(folder, PUBLIC_PLACES)
        print(f"[{floor_of(folder)}] {folder}" + (f" (floor {outside[0]} seen from outside)" if outside else ""))
        for target, edges in sorted(graph.get(folder, {}).items(), key=lambda t: (floor_of(t[0]), t[0])):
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
    found = cycles(graph)
    for cycle in found:
        print(f"cycle: {' -> '.join(cycle)}")
        for folder, target in zip(cycle, cycle[1:]):
            for include in graph[folder][target]:
                print(f"  {include}")
    if offending or found:
        print(f"layers: {len(offending)} offending includes, {len(found)} cycles between folders")
        return 1
    folders = len({i.folder for i in includes})
    print(f"layers: {len(includes)} includes in {folders} folders point down, no cycles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
