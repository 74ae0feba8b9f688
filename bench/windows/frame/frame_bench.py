#!/usr/bin/env python3
"""Cross-builds the Windows frame benchmark (frame_bench.cpp beside it)
with a MinGW toolchain and runs it under Wine in a fresh prefix of the build's
kind, pinned to one core; prints what it prints: the control's frame time
beside a plain GDI program's and their ratio. Extra arguments go to the
program (--sprites N, --batches N)."""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tests", "windows"))
import cross_project  # noqa: E402
import wine_prefix  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--architecture", choices=("x86_64", "i686"), default="x86_64",
                        help="the build: cmake/mingw-ARCHITECTURE.cmake")
    parser.add_argument("--build", help="the cross build's folder (default build-bench-ARCHITECTURE)")
    parser.add_argument("--core", default="0", help="the core the run is pinned to")
    parser.add_argument("--jobs", type=int, default=4, help="parallel compile jobs")
    arguments, program_arguments = parser.parse_known_args()
    toolchain = os.path.join(ROOT, "cmake", f"mingw-{arguments.architecture}.cmake")
    build = os.path.abspath(arguments.build or os.path.join(ROOT, f"build-bench-{arguments.architecture}"))
    kind = wine_prefix.require_wine(toolchain)

    cross_project.configure(ROOT, build, toolchain, "CMAKE_BUILD_TYPE=Release", "PIXMURA_BUILD_BENCH=ON",
                            "PIXMURA_BUILD_HOST=OFF")
    cross_project.run_or_fail(["cmake", "--build", build, "--parallel", str(arguments.jobs), "--target", "frame_bench"],
                              "building the Windows frame benchmark")
    program = os.path.join(build, "bench", "windows", "frame", "frame_bench.exe")
    try:
        with wine_prefix.fresh_prefix(build, kind) as environment:
            command = ["taskset", "-c", arguments.core, wine_prefix.loader(environment), program, *program_arguments]
            code, output, _ = wine_prefix.timed(command, environment, os.path.join(build, "frame_bench.log"),
                                                timeout=1800)
    except wine_prefix.PrefixFailed as failure:
        print(f"FAILED: {failure}")
        return 1
    print(f"{arguments.architecture} ({kind}) on core {arguments.core}:\n{output}")
    return 0 if code == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
