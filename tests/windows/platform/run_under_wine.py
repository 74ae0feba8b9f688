#!/usr/bin/env python3
"""Builds the platform's Windows tests with the MinGW toolchain (the cross
build of the automation, pictures and raster areas alone) and runs every test
program under Wine, in a fresh prefix of its own of the build's kind (32- or
64-bit)."""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import cross_project  # noqa: E402
import wine_prefix  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the project's source folder")
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="a folder for the cross build")
    parser.add_argument("--googletest", required=True, help="GoogleTest's sources")
    parser.add_argument("--jobs", type=int, default=4, help="parallel compile jobs")
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    kind = wine_prefix.require_wine(os.path.abspath(arguments.toolchain))
    if not os.path.isfile(os.path.join(arguments.googletest, "CMakeLists.txt")):
        cross_project.skip(f"no GoogleTest sources in {arguments.googletest} (Debian's googletest package)")

    cross_project.configure_platform_tests(os.path.abspath(arguments.source), build,
                                           os.path.abspath(arguments.toolchain), arguments.googletest)
    cross_project.run_or_fail(["cmake", "--build", build, "--parallel", str(arguments.jobs)],
                              "building the platform's Windows tests")
    with open(os.path.join(build, "windows_platform_tests.txt"), encoding="utf-8") as listing:
        programs = [line.strip() for line in listing if line.strip()]

    failed = []
    try:
        with wine_prefix.fresh_prefix(build, kind) as environment:
            for program in programs:
                name = os.path.splitext(os.path.basename(program))[0]
                command = [wine_prefix.loader(environment), program, "--gtest_brief=1"]
                code, output, elapsed = wine_prefix.timed(command, environment,
                                                          os.path.join(build, name + ".log"))
                summary = output.splitlines()[-1] if output else "(no output)"
                print(f"{name}: {summary} ({elapsed:.1f} s)")
                if code != 0:
                    failed.append(name)
                    print(output)
    except wine_prefix.PrefixFailed as failure:
        print(f"FAILED: {failure}")
        return 1
    if failed:
        print(f"FAILED under Wine: {', '.join(failed)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
