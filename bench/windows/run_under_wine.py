#!/usr/bin/env python3
"""The late-bound call's cost on Windows, measured under Wine: cross-builds the
project and dispatch_call_bench.cpp (with Google Benchmark built for MinGW from
Debian's source package, which apt-get source fetches once into the build
folder), registers pixmura.dll in a fresh prefix and runs the benchmark, which
prints the control's time beside the DispInvoke object's and their ratio.
    bench/windows/run_under_wine.py [--toolchain cmake/mingw-x86_64.cmake] [--build build/bench-windows] [--core N]"""
import argparse
import glob
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "windows"))
import cross_project  # noqa: E402
import wine_prefix  # noqa: E402


def benchmark_source(build):
    """Debian's Google Benchmark sources, fetched once."""
    found = sorted(glob.glob(os.path.join(build, "debian-source", "benchmark-*", "CMakeLists.txt")))
    if found:
        return os.path.dirname(found[-1])
    folder = os.path.join(build, "debian-source")
    os.makedirs(folder, exist_ok=True)
    cross_project.run_or_fail(["sh", "-c", f"cd '{folder}' && apt-get source -q benchmark"],
                              "fetching Google Benchmark's Debian sources (needs a deb-src entry)")
    return benchmark_source(build)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--toolchain", default=os.path.join(ROOT, "cmake", "mingw-i686.cmake"))
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "bench-windows"))
    parser.add_argument("--jobs", default="4")
    parser.add_argument("--core", default="0", help="the core the benchmark is pinned to")
    arguments = parser.parse_args()
    toolchain = os.path.abspath(arguments.toolchain)
    kind = wine_prefix.require_wine(toolchain)
    build = os.path.abspath(arguments.build)

    project = os.path.join(build, "project")
    cross_project.configure(ROOT, project, toolchain, "CMAKE_BUILD_TYPE=Release")
    cross_project.run_or_fail(["cmake", "--build", project, "--parallel", arguments.jobs, "--target", "pixmura"],
                              "the cross build")
    bench = os.path.join(build, "bench")
    cross_project.configure(HERE, bench, toolchain, "CMAKE_BUILD_TYPE=Release",
                            f"PIXMURA_INTERFACE_HEADER_DIR={os.path.join(project, 'tools', 'typelib', 'files', 'include')}",
                            f"PIXMURA_SOURCE_DIR={ROOT}", f"PIXMURA_BENCHMARK_SOURCE={benchmark_source(build)}")
    cross_project.run_or_fail(["cmake", "--build", bench, "--parallel", arguments.jobs], "the benchmark")

    with wine_prefix.fresh_prefix(build, kind) as environment:
        folder = os.path.join(environment["WINEPREFIX"], "drive_c", "bench")
        os.makedirs(folder)
        for built in (os.path.join(project, "library", "pixmura.dll"), os.path.join(bench, "dispatch_call_bench.exe")):
            subprocess.run(["cp", built, folder], check=True)
        loader = wine_prefix.loader(environment)
        code, output, _ = wine_prefix.timed([loader, "regsvr32", "/s", "C:\\bench\\pixmura.dll"], environment,
                                            os.path.join(build, "regsvr32.log"))
        if code != 0:
            print(f"regsvr32 exited with {code}:\n{output}")
            return 1
        code, output, _ = wine_prefix.timed(["taskset", "-c", arguments.core, loader, "C:\\bench\\dispatch_call_bench.exe",
                                             "C:\\bench"], environment,
                                            os.path.join(build, "bench.log"), timeout=600)
        print(output)
        return code


if __name__ == "__main__":
    sys.exit(main())
