"""A fresh Wine prefix for one run of the Windows checks, of the kind the
build's programs need (32-bit for i686, 64-bit for x86-64), removed afterwards,
and programs run in it with their output kept."""
import contextlib
import os
import shutil
import subprocess
import tempfile
import time

import cross_project

# The prefix kind (WINEARCH) that runs a toolchain's programs, by processor.
PREFIX_KINDS = {"i686": "win32", "x86_64": "win64"}
# Where Debian keeps the 64-bit loader; elsewhere it is wine64 on the PATH.
DEBIAN_WINE64 = "/usr/lib/wine/wine64"


def wine64():
    """The 64-bit loader, or None."""
    found = shutil.which("wine64")
    return found or (DEBIAN_WINE64 if os.access(DEBIAN_WINE64, os.X_OK) else None)


def require_wine(toolchain):
    """The prefix kind for the toolchain's programs; skips the check where Wine,
    or for a 64-bit build its 64-bit loader (wine64), is not installed."""
    for tool in ("wine", "wineboot", "wineserver"):
        if shutil.which(tool) is None:
            cross_project.skip(f"{tool} is not installed (scripts/setup.sh installs Wine)")
    _, processor = cross_project.toolchain_settings(toolchain)
    kind = PREFIX_KINDS[processor]
    if kind == "win64" and wine64() is None:
        cross_project.skip("wine64 is not installed (scripts/setup.sh installs it)")
    return kind


def loader(environment):
    """What starts a program in the prefix. Debian's "wine" is the 32-bit
    loader, which in a 64-bit prefix starts Wine's own programs (reg, regsvr32,
    cscript) as their 32-bit selves, seeing the 32-bit view of the registry and
    loading no 64-bit DLL; the 64-bit loader starts them as 64-bit programs."""
    return wine64() if environment["WINEARCH"] == "win64" else "wine"


def wine_environment(prefix, kind):
    environment = dict(os.environ, WINEPREFIX=prefix, WINEARCH=kind, WINEDEBUG="-all")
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


def null_graphics(environment):
    """Without a display Wine makes no windows unless the prefix selects the
    null graphics driver; the next process reads the choice once wineserver is
    done."""
    return [[loader(environment), "reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Graphics", "/d", "null",
             "/f"],
            ["wineserver", "-w"]]


@contextlib.contextmanager
def fresh_prefix(log_dir, kind, windows=False):
    """The environment of a new prefix of the kind (win32 or win64) made by
    wineboot -i, able to make windows without a display when windows is set;
    raises PrefixFailed when a step fails."""
    prefix = tempfile.mkdtemp(prefix=f"pixmura-{kind}-")
    environment = wine_environment(prefix, kind)
    try:
        code, output, elapsed = timed(["wineboot", "-i"], environment, os.path.join(log_dir, "wineboot.log"))
        print(f"wineboot -i in a fresh {kind} prefix: {elapsed:.1f} s")
        if code != 0:
            raise PrefixFailed(f"wineboot -i exited with {code}\n{output}")
        for command in null_graphics(environment) if windows else []:
            code, output, _ = timed(command, environment, os.path.join(log_dir, "wine_setup.log"))
            if code != 0:
                raise PrefixFailed(f"{' '.join(command)} exited with {code}\n{output}")
        yield environment
    finally:
        subprocess.run(["wineserver", "-k"], env=environment, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=environment, capture_output=True)
        shutil.rmtree(prefix, ignore_errors=True)
