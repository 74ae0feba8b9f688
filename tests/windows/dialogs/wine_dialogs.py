#!/usr/bin/env python3
"""Builds the dialogs' Windows backend and its tests with the MinGW toolchain and
runs them under Wine, in a fresh prefix of its own of the build's kind (32- or
64-bit) that draws with the null graphics driver: real windows, no display
needed."""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import cross_project  # noqa: E402
import wine_prefix  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the project's folder")
    parser.add_argument("--version", required=True, help="the library's version")
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="a folder for the tests' build")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    kind = wine_prefix.require_wine(os.path.abspath(arguments.toolchain))

    here = os.path.dirname(os.path.abspath(__file__))
    cross_project.configure(here, build, os.path.abspath(arguments.toolchain),
                            f"PIXMURA_SOURCE_DIR={os.path.abspath(arguments.source)}",
                            f"PIXMURA_VERSION={arguments.version}", "CMAKE_BUILD_TYPE=Release")
    cross_project.run_or_fail(["cmake", "--build", build, "--parallel", str(arguments.jobs)],
                              "building the MinGW project")

    try:
        with wine_prefix.fresh_prefix(build, kind, windows=True) as environment:
            code, output, elapsed = wine_prefix.timed(
                [wine_prefix.loader(environment), os.path.join(build, "dialogs_test.exe")], environment,
                os.path.join(build, "dialogs_test.log"))
    except wine_prefix.PrefixFailed as failure:
        print(f"FAILED {failure}")
        return 1
    print(f"{output}\nwine dialogs_test.exe: {elapsed:.1f} s, exit code {code}")
    return 0 if code == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
