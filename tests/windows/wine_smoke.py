#!/usr/bin/env python3
"""Runs a small program of the MinGW toolchain under Wine, in a
fresh prefix of its own of the build's kind (32- or 64-bit) that is removed
afterwards."""
import argparse
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cross_project  # noqa: E402
import wine_prefix  # noqa: E402

EXPECTED = "pixmura on Windows: 42 from another thread"
RUNTIME_DLL = re.compile(r"^(libgcc_s|libstdc\+\+|libwinpthread)", re.IGNORECASE)


def imported_dlls(build, program):
    objdump = cross_project.cache_value(build, "CMAKE_OBJDUMP")
    listing = subprocess.run([objdump, "-p", program], capture_output=True, text=True, check=True).stdout
    return re.findall(r"DLL Name: (\S+)", listing)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="the shared cross build")
    parser.add_argument("--work", required=True, help="a folder for the check's logs")
    arguments = parser.parse_args()
    kind = wine_prefix.require_wine(os.path.abspath(arguments.toolchain))
    build = cross_project.shared_build(arguments.build, os.path.abspath(arguments.toolchain))
    work = cross_project.work_folder(arguments.work)
    program = os.path.join(build, "wine_smoke", "wine_smoke.exe")

    runtime = [dll for dll in imported_dlls(build, program) if RUNTIME_DLL.match(dll)]
    if runtime:
        print(f"FAILED: the program needs {', '.join(runtime)}; the runtime should be linked in")
        return 1

    try:
        with wine_prefix.fresh_prefix(work, kind) as environment:
            code, output, elapsed = wine_prefix.timed([wine_prefix.loader(environment), program], environment,
                                                      os.path.join(work, "wine_smoke.log"))
            print(f"wine wine_smoke.exe: {elapsed:.1f} s, printed {output!r}")
            if code != 0 or output != EXPECTED:
                print(f"FAILED: expected {EXPECTED!r} and exit code 0, got exit code {code}")
                return 1
            return 0
    except wine_prefix.PrefixFailed as failure:
        print(f"FAILED: {failure}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
