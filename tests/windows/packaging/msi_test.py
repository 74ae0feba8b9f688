#!/usr/bin/env python3
"""The Windows installers under Wine, in one fresh 64-bit prefix (which runs
32-bit programs too): both MSIs made from the project's cross builds and
installed silently per machine and per user, side by side, the 32-bit control
created by 32-bit cscript and the 64-bit one by 64-bit cscript, converting a
picture, and a scene drawn by the installed pixmura.exe of each width (pixels
checked); one uninstalled while the other keeps working; uninstalling leaves
the registry as it was (an export compared before and after) and no file; an
upgrade from a lower version; pixmura.exe register --user and unregister --user
the same; a registration the registry refuses names its cause and key."""
import argparse
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
WINDOWS_TESTS = os.path.dirname(HERE)
SOURCE = os.path.dirname(os.path.dirname(WINDOWS_TESTS))
sys.path[:0] = [WINDOWS_TESTS, os.path.join(WINDOWS_TESTS, "host"), os.path.join(SOURCE, "packaging", "msi")]
import cross_project  # noqa: E402
import make_msi  # noqa: E402
import wine_host  # noqa: E402
import wine_prefix  # noqa: E402

CLSID = "{E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1}"
TYPELIB = r"TypeLib\{1768244F-3EE3-4359-A028-B0AC2DD3C4E9}\1c.0\409"
MACHINE = r"HKLM\Software\Classes"
USER = r"HKCU\Software\Classes"
VIEWS = {"x86": "32", "x64": "64"}
FILE_KEYS = {"x86": "win32", "x64": "win64"}
FOLDERS = {"x86": r"C:\Program Files (x86)\Pixmura", "x64": r"C:\Program Files\Pixmura"}
TILE = [[0xFF0000, 0x00FF00], [0x0000FF, 0xFFFF00]]
NAVY = 0x000080
PICTURE = [[0xFFFFFF, 0xFF0000], [0x00FF00, 0xFFFFFF]]


class Prefix:
    """Programs in the prefix: the 64-bit ones through wine64, the 32-bit ones
    through wine, each run's output kept in the log folder."""

    def __init__(self, environment, logs):
        self.environment = dict(environment, WINEDLLOVERRIDES=environment["WINEDLLOVERRIDES"] + ";winedbg.exe=d")
        self.logs = logs
        self.runs = 0
        self.drive_c = os.path.join(environment["WINEPREFIX"], "drive_c")

    def run(self, width, *command, cwd=None):
        self.runs += 1
        loader = wine_prefix.wine64() if width == "x64" else "wine"
        log = os.path.join(self.logs, f"{self.runs:02d}-{os.path.basename(command[0])}.log")
        # Into a file: Wine's helper processes outlive the program and would hold a pipe open.
        with open(log, "w+b") as output:
            result = subprocess.run([loader, *command], env=self.environment, cwd=cwd, stdout=output,
                                    stderr=subprocess.STDOUT, timeout=240)
            output.seek(0)
            text = output.read().decode("utf-8", "replace").replace("\r\n", "\n")
        return result.returncode, text.strip()

    def unix(self, windows_path):
        return os.path.join(self.drive_c, *windows_path[3:].split("\\"))

    def msiexec(self, *arguments):
        """msiexec with the package named from drive Z:, as Wine maps the file system."""
        named = ["Z:" + argument.replace("/", "\\") if os.path.isfile(argument) else argument for argument in arguments]
        return self.run("x64", "msiexec", *named, "/qn")[0]

    def value(self, key, view="64"):
        """The default value of a key in a registry view, or None."""
        code, output = self.run("x64", "reg", "query", key, "/ve", f"/reg:{view}")
        if code != 0:
            return None
        for line in output.splitlines():
            if "REG_SZ" in line:
                return line.split("REG_SZ", 1)[1].strip()
        return ""

    def export(self):
        """The machine's classes (both views) and the user's, as text."""
        texts = []
        for number, key in enumerate((MACHINE, USER)):
            target = f"C:\\export{number}.reg"
            if os.path.exists(self.unix(target)):
                os.remove(self.unix(target))
            self.run("x64", "reg", "export", key, target, "/y")
            if os.path.exists(self.unix(target)):  # a fresh prefix has no user's classes
                with open(self.unix(target), "rb") as file:
                    texts.append(file.read().decode("utf-16"))
        return "".join(texts)

    def our_files(self):
        found = []
        for folder in FOLDERS.values():
            path = self.unix(folder)
            for root, _, files in os.walk(path):
                found += [os.path.join(root, name) for name in files]
            if os.path.isdir(path):
                found.append(path)
        return found


class Checks:
    def __init__(self):
        self.failed = 0

    def check(self, what, problems):
        problems = [problem for problem in problems if problem]
        print(("ok     " if not problems else "FAILED ") + what)
        for problem in problems:
            print("  " + problem)
        self.failed += bool(problems)


def expect(what, found, expected):
    return None if found == expected else f"{what}: expected {expected!r}, found {found!r}"


# Keys that are not ours to judge: Windows Installer's own records, and the
# folders of every class, interface and type library, which stay when empty.
CONTAINERS = ("clsid", "interface", "typelib")


def entries(export):
    """(key, line) for every key and value of a registry export."""
    found, key = set(), None
    for line in export.splitlines():
        if line.startswith("Windows Registry Editor"):  # the next export begins
            key = None
        elif line.startswith("["):
            key = line
            found.add((key, ""))
        elif line.strip() and key:
            found.add((key, line))
    return found


def ignored(key):
    inner = key.strip("[]").lower().split("\\")
    below = inner[inner.index("classes") + 1:] if "classes" in inner else inner
    return (not below or below[:1] == ["installer"] or below[:2] == ["wow6432node", "installer"]
            or (len(below) == 1 and below[0] in CONTAINERS))


def differences(before, after):
    old = {entry for entry in entries(before) if not ignored(entry[0])}
    new = {entry for entry in entries(after) if not ignored(entry[0])}
    lines = [f"+ {key} {line}" for key, line in sorted(new - old)][:8]
    lines += [f"- {key} {line}" for key, line in sorted(old - new)][:8]
    return None if not lines else "the registry differs:\n    " + "\n    ".join(lines)


def convert_with_cscript(prefix, width, work):
    """The control of the host's width converts a picture; (exit code, output, sprite, mask)."""
    folder = os.path.join(prefix.drive_c, work)
    os.makedirs(folder, exist_ok=True)
    wine_host.write_bmp(os.path.join(folder, "picture.bmp"), PICTURE)
    shutil.copy(os.path.join(SOURCE, "examples", "vbscript", "convert.vbs"), folder)
    code, output = prefix.run(width, "cscript", "//nologo", "convert.vbs", "picture.bmp", "sprite.bmp", cwd=folder)
    pictures = [wine_host.read_bmp(os.path.join(folder, name)) if os.path.exists(os.path.join(folder, name))
                else None for name in ("sprite.bmp", "sprite.msk")]
    return code, output, *pictures


def check_conversions(prefix, checks, what, widths):
    for width in widths:
        code, output, sprite, mask = convert_with_cscript(prefix, width, f"convert-{what}-{width}")
        checks.check(f"{what}: {width} cscript creates the {width} control and converts",
                     [expect("exit code", code, 0), expect("output", output, "wrote sprite.bmp and its mask"),
                      expect("sprite", sprite, [[0, 0xFF0000], [0x00FF00, 0]]),
                      expect("mask", mask, [[0xFFFFFF, 0], [0, 0xFFFFFF]])])


def check_scene(prefix, checks, what, width):
    folder = os.path.join(prefix.drive_c, f"scene-{what}-{width}")
    os.makedirs(folder, exist_ok=True)
    wine_host.write_bmp(os.path.join(folder, "tile.bmp"), TILE)
    shutil.copy(prefix.unix(FOLDERS[width] + r"\examples\scene.vbs"), folder)
    code, output = prefix.run(width, FOLDERS[width] + r"\pixmura.exe", "run", "scene.vbs", cwd=folder)
    scene = os.path.join(folder, "scene.bmp")
    expected = [[NAVY] * 6 for _ in range(4)]
    for y, row in enumerate(TILE):
        expected[1 + y][1:3] = row
    checks.check(f"{what}: the installed {width} pixmura.exe draws the scene with the control",
                 [expect("exit code", code, 0), expect("output", output, "saved scene.bmp, FF at 1,1"),
                  expect("pixels", wine_host.read_bmp(scene) if os.path.exists(scene) else None, expected)])


def check_installed(prefix, checks, what, widths, classes):
    problems = []
    for width in widths:
        view = "32" if width == "x86" else "64"
        server = prefix.value(f"{classes}\\CLSID\\{CLSID}\\InprocServer32", view)
        problems.append(expect(f"{width} server", server, FOLDERS[width] + r"\pixmura.dll"))
        library = prefix.value(f"{classes}\\{TYPELIB}\\{'win32' if width == 'x86' else 'win64'}")
        problems.append(expect(f"{width} type library", library, FOLDERS[width] + r"\pixmura.dll"))
    other = USER if classes == MACHINE else MACHINE
    problems.append(expect("class in the other classes", prefix.value(f"{other}\\CLSID\\{CLSID}"), None))
    checks.check(f"{what}: installed in {classes}, each width in its own view", problems)


def check_alone(prefix, checks, msis, what, options, classes, snapshot):
    """Each MSI installed and uninstalled alone. Wine keeps one view of the
    user's classes for both widths (Windows 7 and later keep the 32-bit
    classes apart), so the two cannot sit side by side there; and Wine's COM
    reads the machine's classes only, so what is registered for a user alone
    cannot be created there: its keys and files are checked."""
    for width in ("x86", "x64"):
        code = prefix.msiexec("/i", msis[width], *options)
        checks.check(f"{what}: msiexec /i of the {width} MSI", [expect("exit code", code, 0)])
        check_installed(prefix, checks, f"{what} {width}", (width,), classes)
        installed = os.path.isfile(prefix.unix(FOLDERS[width] + r"\pixmura.dll"))
        checks.check(f"{what}: the {width} files installed", [expect("pixmura.dll", installed, True)])
        code = prefix.msiexec("/x", msis[width], *options)
        checks.check(f"{what}: the {width} MSI uninstalled, nothing of ours left",
                     [expect("exit code", code, 0), expect("files", prefix.our_files(), []),
                      differences(snapshot, prefix.export())])


def check_install_cycle(prefix, checks, msis, what, options, classes, snapshot):
    codes = [prefix.msiexec("/i", msis[width], *options) for width in ("x86", "x64")]
    checks.check(f"{what}: msiexec /i of both MSIs", [expect("exit codes", codes, [0, 0])])
    check_installed(prefix, checks, what, ("x86", "x64"), classes)
    check_conversions(prefix, checks, what, ("x86", "x64"))
    for width in ("x86", "x64"):
        check_scene(prefix, checks, what, width)
    code = prefix.msiexec("/x", msis["x86"], *options)
    checks.check(f"{what}: the 32-bit MSI uninstalled",
                 [expect("exit code", code, 0),
                  expect("32-bit class", prefix.value(f"{classes}\\CLSID\\{CLSID}", "32"), None),
                  expect("32-bit type library", prefix.value(f"{classes}\\{TYPELIB}\\win32"), None),
                  expect("the shared type library key", prefix.value(f"{classes}\\{TYPELIB.rsplit(chr(92), 1)[0]}"),
                         "Visual Basic PixmuraControl"),
                  expect("32-bit folder", os.path.exists(prefix.unix(FOLDERS["x86"])), False)])
    check_installed(prefix, checks, f"{what}, the 64-bit one left", ("x64",), classes)
    check_conversions(prefix, checks, f"{what}, the 64-bit one left", ("x64",))
    _, _, sprite, _ = convert_with_cscript(prefix, "x86", f"convert-{what}-gone")
    checks.check(f"{what}: 32-bit hosts no longer find a control",
                 [expect("sprite", sprite, None)])
    code = prefix.msiexec("/x", msis["x64"], *options)
    checks.check(f"{what}: both uninstalled, nothing of ours left",
                 [expect("exit code", code, 0), expect("files", prefix.our_files(), []),
                  differences(snapshot, prefix.export())])


OUR_KEYS = (f"CLSID\\{CLSID}", "PixmuraControl.Pixmura", r"TypeLib\{1768244F-3EE3-4359-A028-B0AC2DD3C4E9}",
            r"Interface\{4D0DAB75-7FC6-47EF-A4DE-4B475375C6DF}", r"Interface\{564065AF-B8E3-47F8-A1F9-424EC1D4A538}")


def our_registration(prefix):
    """Our keys and values in the machine's classes; a help folder as OLE writes it, without a final \\."""
    found = {entry for entry in entries(prefix.export())
             if any(f"\\Classes\\{key}".lower() in entry[0].lower() for key in OUR_KEYS)}
    return sorted((key.replace("\\Wow6432Node", ""), line.replace('\\\\"', '"')) for key, line in found)


def check_same_as_self_registration(prefix, checks, msis):
    """The MSI writes what the DLL's own DllRegisterServer writes."""
    code = prefix.msiexec("/i", msis["x64"])
    installed = our_registration(prefix)
    prefix.msiexec("/x", msis["x64"])
    folder = prefix.unix(FOLDERS["x64"])
    os.makedirs(folder)
    shutil.copy(os.path.join(os.path.dirname(msis["x64"]), "pixmura.dll"), folder)
    registered = prefix.run("x64", "regsvr32", "/s", FOLDERS["x64"] + r"\pixmura.dll")[0]
    self_registered = our_registration(prefix)
    prefix.run("x64", "regsvr32", "/u", "/s", FOLDERS["x64"] + r"\pixmura.dll")
    shutil.rmtree(folder)
    checks.check(f"the MSI's registry rows are what self-registration writes ({len(installed)} keys and values)",
                 [expect("exit codes", (code, registered), (0, 0)),
                  None if installed else "nothing installed",
                  expect("keys and values", installed, self_registered)])


def check_upgrade(prefix, checks, msis, older, snapshot):
    codes = [prefix.msiexec("/i", older), prefix.msiexec("/i", msis["x64"])]
    check_installed(prefix, checks, "upgrade", ("x64",), MACHINE)
    prefix.run("x64", "reg", "export", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
               r"C:\products.reg", "/y")
    with open(prefix.unix(r"C:\products.reg"), "rb") as file:
        products = file.read().decode("utf-16").count('"DisplayName"="Pixmura control (64-bit)"')
    checks.check("upgrade: the lower version is replaced, one product registered",
                 [expect("exit codes", codes, [0, 0]), expect("products", products, 1)])
    check_conversions(prefix, checks, "upgrade", ("x64",))
    code = prefix.msiexec("/x", msis["x64"])
    checks.check("upgrade: uninstalled, nothing of either version left",
                 [expect("exit code", code, 0), expect("files", prefix.our_files(), []),
                  differences(snapshot, prefix.export())])


def check_user_registration(prefix, checks, width, program, library, snapshot):
    """pixmura.exe of the width, with its pixmura.dll beside it, in a folder of its own; its exe."""
    folder = os.path.join(prefix.drive_c, f"Per User {width}")
    os.makedirs(folder, exist_ok=True)
    for file in (program, library):
        shutil.copy(file, folder)
    exe, dll = (f"C:\\Per User {width}\\{name}" for name in ("pixmura.exe", "pixmura.dll"))
    code, output = prefix.run(width, exe, "register", "--user")
    checks.check(f"{width}: register --user writes the user's classes only",
                 [expect("exit code", code, 0), expect("output", output, f"registered {dll} for this user"),
                  expect("server", prefix.value(f"{USER}\\CLSID\\{CLSID}\\InprocServer32", VIEWS[width]), dll),
                  expect("type library", prefix.value(f"{USER}\\{TYPELIB}\\{FILE_KEYS[width]}"), dll),
                  expect("machine's class", prefix.value(f"{MACHINE}\\CLSID\\{CLSID}", VIEWS[width]), None)])
    code, output = prefix.run(width, exe, "unregister", "--user")
    checks.check(f"{width}: unregister --user leaves the registry as it was",
                 [expect("exit code", code, 0), differences(snapshot, prefix.export())])
    return exe


def check_refused_registration(prefix, checks, exe, probe):
    key = f"Software\\Classes\\CLSID\\{CLSID}"
    cases = [("volatile", 75, "Path/File access error", f"HKEY_CURRENT_USER\\{key}\\InprocServer32"),
             ("deny", 70, "Permission denied", f"HKEY_CURRENT_USER\\{key}")]
    for mode, number, text, subject in cases:
        made, made_output = prefix.run("x64", probe, mode, key)
        code, output = prefix.run("x64", exe, "register", "--user")
        first = output.splitlines()[0] if output else ""
        prefix.run("x64", "reg", "delete", f"HKCU\\{key}", "/f")
        checks.check(f"a registration the registry refuses ({mode} key) says {number} and names the key",
                     [expect("probe", (made, made_output), (0, "0")), expect("exit code", code, 1),
                      expect("error", first, f"pixmura: error: {number}: {text}: {subject}")])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True, help="this check's folder")
    parser.add_argument("--cross-builds", nargs=2, required=True, metavar=("I686", "X86_64"),
                        help="the shared cross builds of both architectures")
    parser.add_argument("--generator", required=True, help="pixmura_msi_source")
    parser.add_argument("--version", required=True)
    arguments = parser.parse_args()
    for tool in ("wixl", "msibuild"):
        if shutil.which(tool) is None:
            cross_project.skip(f"{tool} is not installed (scripts/setup.sh installs wixl and msitools)")
    toolchains = {"x86": os.path.join(arguments.source, "cmake", "mingw-i686.cmake"),
                  "x64": os.path.join(arguments.source, "cmake", "mingw-x86_64.cmake")}
    for toolchain in toolchains.values():
        wine_prefix.require_wine(toolchain)
    builds = [cross_project.shared_build(build, toolchain)
              for build, toolchain in zip(arguments.cross_builds, toolchains.values())]
    os.makedirs(arguments.build, exist_ok=True)
    msis, files = {}, {}
    for width, build in zip(toolchains, builds):
        files[width] = wine_host.built_host(build)[:2]
        msis[width] = make_msi.make_msi(arguments.generator, arguments.source, width, arguments.version,
                                        files[width][1], files[width][0],
                                        os.path.join(arguments.build, f"pixmura-{arguments.version}-{width}.msi"))
    shutil.copy(files["x64"][1], arguments.build)
    older = make_msi.make_msi(arguments.generator, arguments.source, "x64", "1.0.0", files["x64"][1],
                              files["x64"][0], os.path.join(arguments.build, "pixmura-1.0.0-x64.msi"))
    probe = os.path.join(builds[1], "packaging", "registry_probe.exe")
    logs = os.path.join(arguments.build, "logs")
    shutil.rmtree(logs, ignore_errors=True)
    os.makedirs(logs)
    checks = Checks()
    with wine_prefix.fresh_prefix(logs, "win64", windows=True) as environment:
        prefix = Prefix(environment, logs)
        # cscript records its own classes when it first runs a script.
        with open(os.path.join(prefix.drive_c, "hello.vbs"), "w", encoding="utf-8") as file:
            file.write('WScript.Echo "hello"\r\n')
        for width in ("x86", "x64"):
            prefix.run(width, "cscript", "//nologo", r"C:\hello.vbs")
        snapshot = prefix.export()
        check_install_cycle(prefix, checks, msis, "per machine", [], MACHINE, snapshot)
        check_alone(prefix, checks, msis, "per user", ['ALLUSERS=""', "MSIINSTALLPERUSER=1"], USER, snapshot)
        check_upgrade(prefix, checks, msis, older, snapshot)
        check_same_as_self_registration(prefix, checks, msis)
        for width in ("x86", "x64"):
            exe = check_user_registration(prefix, checks, width, *files[width], snapshot)
        check_refused_registration(prefix, checks, exe, probe)
    print(f"MSIs under Wine: {checks.failed} of the checks failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
