#!/usr/bin/env python3
"""Runs the tests of the dialogs' Windows backend and the About box, from the
shared cross build, under Wine, in a fresh prefix of its own of the build's kind (32- or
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
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="the shared cross build")
    parser.add_argument("--work", required=True, help="a folder for the check's logs")
    arguments = parser.parse_args()
    toolchain = os.path.abspath(arguments.toolchain)
    kind = wine_prefix.require_wine(toolchain)
    build = cross_project.shared_build(arguments.build, toolchain)
    work = cross_project.work_folder(arguments.work)

    try:
        with wine_prefix.fresh_prefix(work, kind, windows=True) as environment:
            code, output, elapsed = wine_prefix.timed(
                [wine_prefix.loader(environment), os.path.join(build, "dialogs", "dialogs_test.exe")], environment,
                os.path.join(work, "dialogs_test.log"))
    except wine_prefix.PrefixFailed as failure:
        print(f"FAILED {failure}")
        return 1
    print(f"{output}\nwine dialogs_test.exe: {elapsed:.1f} s, exit code {code}")
    return 0 if code == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
