#!/usr/bin/env python3
"""Configures and builds the Windows tree that every Windows check of one
architecture shares (tests/windows/cross): the project's cross build with the
MinGW toolchain and the programs the checks run under Wine. The build runs the
type library's writer under Wine, so it skips where Wine is missing, after
configuring (the check of the public headers needs only the compile commands).
With --beside, as a step of the Linux build, it says only whether the build
was made and always succeeds: the check windows_build (windows_build_x64)
builds it again, which then costs nothing, and reports what failed."""
import argparse
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cross_project  # noqa: E402
import wine_prefix  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the project's folder")
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="the shared build's folder")
    parser.add_argument("--jobs", type=int, required=True, help="parallel compile jobs")
    parser.add_argument("--beside", action="store_true", help="a step of the Linux build: never fails")
    arguments = parser.parse_args()
    if arguments.beside:
        return made_beside(arguments)
    return made(arguments)


def made_beside(arguments):
    """Makes the build with its output in a log beside it; 0 whatever happens."""
    build = os.path.abspath(arguments.build)
    os.makedirs(build, exist_ok=True)
    command = [sys.executable, os.path.abspath(__file__), "--source", arguments.source, "--toolchain",
               arguments.toolchain, "--build", build, "--jobs", str(arguments.jobs)]
    log = os.path.join(build, "cross_build.log")
    with open(log, "w", encoding="utf-8") as output:
        code = subprocess.run(command, stdout=output, stderr=subprocess.STDOUT).returncode
    outcomes = {0: "made", cross_project.SKIP: "skipped"}
    print(f"the Windows tree in {build}: {outcomes.get(code, 'not made')} ({log})")
    return 0


def made(arguments):
    source, build = os.path.abspath(arguments.source), os.path.abspath(arguments.build)
    toolchain = os.path.abspath(arguments.toolchain)
    cross_project.require_compiler(toolchain)
    os.makedirs(build, exist_ok=True)
    cross_project.record_stage(build, "started")

    here = os.path.dirname(os.path.abspath(__file__))
    cross_project.run_or_fail(["cmake", "-S", os.path.join(here, "cross"), "-B", build, "-G", "Ninja",
                               f"-DCMAKE_TOOLCHAIN_FILE={toolchain}", f"-DPIXMURA_SOURCE_DIR={source}",
                               "-DCMAKE_BUILD_TYPE=Release"], "configuring the cross build")
    cross_project.record_stage(build, "configured")
    wine_prefix.require_wine(toolchain)
    start = time.monotonic()
    result = subprocess.run(["cmake", "--build", build, "--parallel", str(arguments.jobs)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        # Ninja prints the failed commands with their errors; the rest is progress.
        lines = [line for line in result.stdout.splitlines() if not line.startswith("[")]
        print("FAILED building the cross build:\n" + "\n".join(lines) + result.stderr)
        return 1
    cross_project.record_stage(build, "built")
    print(f"the cross build with {arguments.jobs} jobs: {time.monotonic() - start:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
