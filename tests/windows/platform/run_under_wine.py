#!/usr/bin/env python3
"""Runs every program of the platform's Windows tests (tests/windows/platform,
in the shared cross build) under Wine, in a fresh prefix of its own of the build's kind (32- or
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
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="the shared cross build")
    parser.add_argument("--work", required=True, help="a folder for the check's logs")
    arguments = parser.parse_args()
    toolchain = os.path.abspath(arguments.toolchain)
    kind = wine_prefix.require_wine(toolchain)
    build = cross_project.shared_build(arguments.build, toolchain)
    work = cross_project.work_folder(arguments.work)
    with open(os.path.join(build, "windows_platform_tests.txt"), encoding="utf-8") as listing:
        programs = [line.strip() for line in listing if line.strip()]

    failed = []
    try:
        with wine_prefix.fresh_prefix(work, kind) as environment:
            for program in programs:
                name = os.path.splitext(os.path.basename(program))[0]
                command = [wine_prefix.loader(environment), program, "--gtest_brief=1"]
                code, output, elapsed = wine_prefix.timed(command, environment,
                                                          os.path.join(work, name + ".log"))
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
