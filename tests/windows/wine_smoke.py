#!/usr/bin/env python3
"""Builds a small program with the MinGW toolchain and runs it under Wine, in a
fresh 32-bit prefix of its own that is removed afterwards."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cross_project  # noqa: E402

EXPECTED = "pixmura on Windows: 42 from another thread"
RUNTIME_DLL = re.compile(r"^(libgcc_s|libstdc\+\+|libwinpthread)", re.IGNORECASE)


def wine_environment(prefix):
    environment = dict(os.environ, WINEPREFIX=prefix, WINEARCH="win32", WINEDEBUG="-all")
    # No offer to install Mono or Gecko, which a console program never needs.
    environment["WINEDLLOVERRIDES"] = "mscoree,mshtml="
    return environment


def imported_dlls(build, program):
    objdump = cross_project.cache_value(build, "CMAKE_OBJDUMP")
    listing = subprocess.run([objdump, "-p", program], capture_output=True, text=True, check=True).stdout
    return re.findall(r"DLL Name: (\S+)", listing)


def timed(command, environment, log):
    """Runs command with its output in the file log; Wine's helper processes
    outlive it and keep what it writes to open, so a pipe would wait for them."""
    with open(log, "w+", encoding="utf-8", errors="replace") as output:
        start = time.monotonic()
        result = subprocess.run(command, env=environment, stdout=output, stderr=subprocess.STDOUT, timeout=240)
        elapsed = time.monotonic() - start
        output.seek(0)
        return result.returncode, output.read().replace("\r\n", "\n").strip(), elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="a folder for the program's build")
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    for tool in ("wine", "wineboot", "wineserver"):
        if shutil.which(tool) is None:
            cross_project.skip(f"{tool} is not installed (scripts/setup.sh installs Wine)")

    here = os.path.dirname(os.path.abspath(__file__))
    cross_project.configure(os.path.join(here, "wine_smoke"), build, os.path.abspath(arguments.toolchain))
    cross_project.build(build)
    program = os.path.join(build, "wine_smoke.exe")

    runtime = [dll for dll in imported_dlls(build, program) if RUNTIME_DLL.match(dll)]
    if runtime:
        print(f"FAILED: the program needs {', '.join(runtime)}; the runtime should be linked in")
        return 1

    prefix = tempfile.mkdtemp(prefix="pixmura-wine-")
    environment = wine_environment(prefix)
    try:
        code, output, elapsed = timed(["wineboot", "-i"], environment, os.path.join(build, "wineboot.log"))
        print(f"wineboot -i in a fresh prefix: {elapsed:.1f} s")
        if code != 0:
            print(f"FAILED: wineboot -i exited with {code}\n{output}")
            return 1
        code, output, elapsed = timed(["wine", program], environment, os.path.join(build, "wine_smoke.log"))
        print(f"wine wine_smoke.exe: {elapsed:.1f} s, printed {output!r}")
        if code != 0 or output != EXPECTED:
            print(f"FAILED: expected {EXPECTED!r} and exit code 0, got exit code {code}")
            return 1
        return 0
    finally:
        subprocess.run(["wineserver", "-k"], env=environment, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=environment, capture_output=True)
        shutil.rmtree(prefix, ignore_errors=True)

if __name__ == "__main__":
    sys.exit(main())
