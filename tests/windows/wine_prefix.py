"""A fresh 32-bit Wine prefix for one run of the Windows checks, removed
afterwards, and programs run in it with their output kept."""
import contextlib
import os
import shutil
import subprocess
import tempfile
import time

import cross_project


def require_wine():
    """Skips the check where Wine is not installed."""
    for tool in ("wine", "wineboot", "wineserver"):
        if shutil.which(tool) is None:
            cross_project.skip(f"{tool} is not installed (scripts/setup.sh installs Wine)")


def wine_environment(prefix):
    environment = dict(os.environ, WINEPREFIX=prefix, WINEARCH="win32", WINEDEBUG="-all")
    # No offer to install Mono or Gecko, which a console program never needs.
    environment["WINEDLLOVERRIDES"] = "mscoree,mshtml="
    return environment


def timed(command, environment, log, timeout=240):
    """Runs command with its output in the file log; Wine's helper processes
    outlive it and keep what it writes to open, so a pipe would wait for them."""
    with open(log, "w+", encoding="utf-8", errors="replace") as output:
        start = time.monotonic()
        result = subprocess.run(command, env=environment, stdout=output, stderr=subprocess.STDOUT, timeout=timeout)
        elapsed = time.monotonic() - start
        output.seek(0)
        return result.returncode, output.read().replace("\r\n", "\n").strip(), elapsed


class PrefixFailed(Exception):
    pass


# Without a display Wine makes no windows unless the prefix selects the null
# graphics driver; the next process reads the choice once wineserver is done.
NULL_GRAPHICS = [
    ["wine", "reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Graphics", "/d", "null", "/f"],
    ["wineserver", "-w"],
]


@contextlib.contextmanager
def fresh_prefix(log_dir, windows=False):
    """The environment of a new prefix made by wineboot -i, able to make windows
    without a display when windows is set; raises PrefixFailed when a step fails."""
    prefix = tempfile.mkdtemp(prefix="pixmura-wine-")
    environment = wine_environment(prefix)
    try:
        code, output, elapsed = timed(["wineboot", "-i"], environment, os.path.join(log_dir, "wineboot.log"))
        print(f"wineboot -i in a fresh prefix: {elapsed:.1f} s")
        if code != 0:
            raise PrefixFailed(f"wineboot -i exited with {code}\n{output}")
        for command in NULL_GRAPHICS if windows else []:
            code, output, _ = timed(command, environment, os.path.join(log_dir, "wine_setup.log"))
            if code != 0:
                raise PrefixFailed(f"{' '.join(command)} exited with {code}\n{output}")
        yield environment
    finally:
        subprocess.run(["wineserver", "-k"], env=environment, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=environment, capture_output=True)
        shutil.rmtree(prefix, ignore_errors=True)
