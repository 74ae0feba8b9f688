"""A fresh Wine prefix for one run of the Windows checks, of the kind the
build's programs need (32-bit for i686, 64-bit for x86-64), removed afterwards,
and programs run in it with their output kept. Run as a program, it makes the
ready prefix of a kind that the checks' prefixes are copies of:
  wine_prefix.py --templates FOLDER --toolchain cmake/mingw-i686.cmake
  wine_prefix.py --templates FOLDER --remove"""
import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cross_project  # noqa: E402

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


# A folder of ready prefixes, one per kind (win32/, win64/), that the checks'
# prefixes start as copies of: copying one is quicker than wineboot -i.
TEMPLATES = "PIXMURA_WINE_PREFIX_TEMPLATES"


def boot(environment, log_dir):
    """Makes the environment's prefix with wineboot -i; raises PrefixFailed."""
    code, output, elapsed = timed(["wineboot", "-i"], environment, os.path.join(log_dir, "wineboot.log"))
    print(f"wineboot -i in a fresh {environment['WINEARCH']} prefix: {elapsed:.1f} s")
    if code != 0:
        raise PrefixFailed(f"wineboot -i exited with {code}\n{output}")


def template(kind):
    """The ready prefix of the kind that TEMPLATES names, or None."""
    folder = os.environ.get(TEMPLATES)
    ready = folder and os.path.join(folder, kind)
    return ready if ready and os.path.isfile(os.path.join(ready, "system.reg")) else None


def stop_server(environment):
    subprocess.run(["wineserver", "-k"], env=environment, capture_output=True)
    subprocess.run(["wineserver", "-w"], env=environment, capture_output=True)


@contextlib.contextmanager
def fresh_prefix(log_dir, kind, windows=False):
    """The environment of a new prefix of the kind (win32 or win64), a copy of
    the kind's ready prefix where there is one, else made by wineboot -i; able
    to make windows without a display when windows is set; raises PrefixFailed
    when a step fails."""
    prefix = tempfile.mkdtemp(prefix=f"pixmura-{kind}-")
    environment = wine_environment(prefix, kind)
    try:
        ready = template(kind)
        if ready:
            start = time.monotonic()
            shutil.copytree(ready, prefix, symlinks=True, dirs_exist_ok=True)
            print(f"a fresh {kind} prefix copied from {ready}: {time.monotonic() - start:.1f} s")
        else:
            boot(environment, log_dir)
        for command in null_graphics(environment) if windows else []:
            code, output, _ = timed(command, environment, os.path.join(log_dir, "wine_setup.log"))
            if code != 0:
                raise PrefixFailed(f"{' '.join(command)} exited with {code}\n{output}")
        yield environment
    finally:
        stop_server(environment)
        shutil.rmtree(prefix, ignore_errors=True)


def make_template(folder, kind):
    """Makes the ready prefix of the kind in folder/kind, anew; 0 when made."""
    prefix = os.path.join(os.path.abspath(folder), kind)
    shutil.rmtree(prefix, ignore_errors=True)
    os.makedirs(prefix)
    environment = wine_environment(prefix, kind)
    try:
        boot(environment, os.path.dirname(prefix))
        # The server writes the registry out as it ends by itself.
        subprocess.run(["wineserver", "-w"], env=environment, capture_output=True)
    except PrefixFailed as failure:
        print(f"FAILED: {failure}")
        shutil.rmtree(prefix, ignore_errors=True)
        return 1
    finally:
        stop_server(environment)
    return 0


def main():
    parser = argparse.ArgumentParser(description="Makes or removes the ready prefixes that the checks' "
                                     "fresh prefixes are copies of.")
    parser.add_argument("--templates", required=True, help="the folder of the ready prefixes")
    parser.add_argument("--toolchain", help="makes the prefix of the kind the toolchain's programs need")
    parser.add_argument("--remove", action="store_true", help="removes the folder instead")
    arguments = parser.parse_args()
    if arguments.remove:
        shutil.rmtree(arguments.templates, ignore_errors=True)
        return 0
    kind = require_wine(os.path.abspath(arguments.toolchain))
    return make_template(arguments.templates, kind)


if __name__ == "__main__":
    sys.exit(main())
