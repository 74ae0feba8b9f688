#!/usr/bin/env python3
"""Builds the dialogs' Windows backend and its tests with the MinGW toolchain and
runs them under Wine, in a fresh 32-bit prefix of its own that draws with the
null graphics driver: real windows, no display needed."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import cross_project  # noqa: E402
from wine_smoke import timed, wine_environment  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the project's folder")
    parser.add_argument("--version", required=True, help="the library's version")
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="a folder for the tests' build")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    for tool in ("wine", "wineboot", "wineserver"):
        if shutil.which(tool) is None:
            cross_project.skip(f"{tool} is not installed (scripts/setup.sh installs Wine)")

    here = os.path.dirname(os.path.abspath(__file__))
    cross_project.configure(here, build, os.path.abspath(arguments.toolchain),
                            f"PIXMURA_SOURCE_DIR={os.path.abspath(arguments.source)}",
                            f"PIXMURA_VERSION={arguments.version}", "CMAKE_BUILD_TYPE=Release")
    cross_project.run_or_fail(["cmake", "--build", build, "--parallel", str(arguments.jobs)],
                              "building the MinGW project")

    prefix = tempfile.mkdtemp(prefix="pixmura-wine-")
    environment = wine_environment(prefix)
    try:
        steps = [
            ("wineboot -i", ["wineboot", "-i"]),
            ("selecting the null graphics driver",
             ["wine", "reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Graphics", "/d", "null", "/f"]),
            ("wineserver -w", ["wineserver", "-w"]),  # the next process reads the driver afresh
        ]
        for what, command in steps:
            code, output, _ = timed(command, environment, os.path.join(build, "wine_setup.log"))
            if code != 0:
                print(f"FAILED {what}: exit code {code}\n{output}")
                return 1
        code, output, elapsed = timed(["wine", os.path.join(build, "dialogs_test.exe")], environment,
                                      os.path.join(build, "dialogs_test.log"))
        print(f"{output}\nwine dialogs_test.exe: {elapsed:.1f} s, exit code {code}")
        return 0 if code == 0 else 1
    finally:
        subprocess.run(["wineserver", "-k"], env=environment, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=environment, capture_output=True)
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
