#!/usr/bin/env python3
"""The control library as Windows takes it: the cross build's pixmura.dll is
registered with regsvr32 in a fresh Wine prefix of its kind (32- or 64-bit),
its registry keys are read back with reg, VBScript drives it through cscript
(server_suite.vbs) and JScript (server_suite.js), a COM client and OLE container of its own drives it
through its interfaces
(com_client/), a host creates it with the platform's createObject, and
regsvr32 /u leaves no key of it behind."""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import cross_project  # noqa: E402
import wine_prefix  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
INSTALL_FOLDER = "Pixmura Test"  # a blank in the path, as under "Program Files"
WINDOWS_FOLDER = "C:\\" + INSTALL_FOLDER
LIBRARY = WINDOWS_FOLDER + "\\pixmura.dll"
PROG_ID = "PixmuraControl.Pixmura"
TOOLBOX_BITMAP = "30000"


class Wine:
    """Programs run in a prefix (wine_prefix.fresh_prefix), each with its output
    kept in a log of its own."""

    def __init__(self, environment, log_folder):
        self.environment = environment
        self.log_folder = log_folder

    def drive_c(self, *parts):
        return os.path.join(self.environment["WINEPREFIX"], "drive_c", *parts)

    def command(self, *arguments):
        """A program and its arguments as the prefix starts them."""
        return [wine_prefix.loader(self.environment), *arguments]

    def run(self, command, name):
        code, output, _ = wine_prefix.timed(command, self.environment, os.path.join(self.log_folder, name + ".log"))
        return code, output

    def registry_tree(self, key, *view):
        """{key: {value name: data}} of key and everything below it, or None
        when the key is not there. The default value's name is "". A view
        ("/reg:32") reads that view of a 64-bit prefix's registry."""
        code, text = self.run(self.command("reg", "query", key, "/s", *view), "reg-query")
        if code != 0:
            return None
        tree, current = {}, None
        for line in text.splitlines():
            if line.startswith("HKEY_"):
                current = tree.setdefault(line.strip().lower(), {})
            elif current is not None and line.startswith("    "):
                parts = re.split(r" {4}", line.strip(), maxsplit=2)
                name = "" if parts[0] == "(Default)" else parts[0]
                current[name] = parts[2] if len(parts) > 2 else ""
        return tree


def tiny_picture():
    """A 3 x 2 24-bit BMP, rows bottom-up: red, green, blue over white, grey, white."""
    rows = [[(255, 255, 255), (10, 20, 30), (255, 255, 255)], [(255, 0, 0), (0, 255, 0), (0, 0, 255)]]
    data = b"".join(b"".join(bytes((b, g, r)) for r, g, b in row) + b"\0\0\0" for row in rows)
    return (struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, 3, 2, 1, 24, 0, len(data), 2835, 2835, 0, 0) + data)


def identifiers(idl):
    """The GUIDs the build gave the library, the class and the interfaces, from
    the IDL it printed."""
    found = {}
    for kind, name in (("library", "PixmuraControl"), ("coclass", "Pixmura"), ("interface", "_Pixmura"),
                       ("dispinterface", "__Pixmura")):
        match = re.search(r"uuid\(([0-9A-Fa-f-]{36})\)[^\[]*?\]\s*" + kind + r"\s+" + re.escape(name) + r"\s*[:{]",
                          idl, re.S)
        if not match:
            raise AssertionError(f"no uuid of {kind} {name} in the printed IDL")
        found[name] = "{" + match.group(1).upper() + "}"
    return found


def our_keys(ids):
    return ["HKCR\\CLSID\\" + ids["Pixmura"], "HKCR\\" + PROG_ID, "HKCR\\TypeLib\\" + ids["PixmuraControl"],
            "HKCR\\Interface\\" + ids["_Pixmura"], "HKCR\\Interface\\" + ids["__Pixmura"]]


def registered_values(wine, ids):
    """(what, found, expected) for the entries registration must write."""
    clsid = "hkey_classes_root\\clsid\\" + ids["Pixmura"].lower()
    classes = wine.registry_tree("HKCR\\CLSID\\" + ids["Pixmura"]) or {}
    prog_id = wine.registry_tree("HKCR\\" + PROG_ID) or {}
    type_library = wine.registry_tree("HKCR\\TypeLib\\" + ids["PixmuraControl"]) or {}
    interfaces = {**(wine.registry_tree("HKCR\\Interface\\" + ids["_Pixmura"]) or {}),
                  **(wine.registry_tree("HKCR\\Interface\\" + ids["__Pixmura"]) or {})}

    def value(tree, key, name=""):
        return tree.get(key.lower(), {}).get(name)

    # The type library's file is filed under its kind: win32, or win64 for the 64-bit build.
    system_kind = wine.environment["WINEARCH"]
    library_paths = [v.get("") for k, v in type_library.items() if k.endswith("\\" + system_kind)]
    found = [
        ("the class's server", value(classes, clsid + "\\InprocServer32"), LIBRARY),
        ("its threading model", value(classes, clsid + "\\InprocServer32", "ThreadingModel"), "Apartment"),
        ("the class's ProgID", value(classes, clsid + "\\ProgID"), PROG_ID),
        ("the class is a control", value(classes, clsid + "\\Control"), ""),
        ("its toolbox bitmap", value(classes, clsid + "\\ToolboxBitmap32"), LIBRARY + ", " + TOOLBOX_BITMAP),
        ("its OLE status is recorded", value(classes, clsid + "\\MiscStatus") is not None, True),
        ("its type library", value(classes, clsid + "\\TypeLib"), ids["PixmuraControl"]),
        ("its version", value(classes, clsid + "\\Version"), "28.0"),
        ("the ProgID's class", value(prog_id, "hkey_classes_root\\" + PROG_ID + "\\CLSID"), ids["Pixmura"]),
        ("the type library's file", library_paths, [LIBRARY]),
        ("the dual interface", value(interfaces, "hkey_classes_root\\interface\\" + ids["_Pixmura"]), "_Pixmura"),
        ("the event interface", value(interfaces, "hkey_classes_root\\interface\\" + ids["__Pixmura"]), "__Pixmura"),
    ]
    if system_kind == "win64":
        # The 64-bit DLL is registered in the 64-bit view alone: a 32-bit host
        # could not load it, so it must not find its class.
        found.append(("the class in the 32-bit view",
                      wine.registry_tree("HKCR\\CLSID\\" + ids["Pixmura"], "/reg:32"), None))
    return found


def run_checks(wine, command, name, failures):
    """Runs a program that prints "ok N ..." or "not ok N ..." per check and
    exits with the number that failed."""
    code, output = wine.run(command, name)
    results = [line for line in output.splitlines() if re.match(r"(not )?ok \d+ ", line)]
    for line in results:
        print(f"  {name}: {line}")
        if line.startswith("not ok"):
            failures.append(f"{name}: {line}")
    if not results or code != 0:
        failures.append(f"{name} exited with {code} after {len(results)} checks:\n{output}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="the shared cross build")
    parser.add_argument("--work", required=True, help="a folder for the check's logs")
    parser.add_argument("--print-idl", required=True, help="the IDL printer of the Linux build")
    arguments = parser.parse_args()
    toolchain = os.path.abspath(arguments.toolchain)
    kind = wine_prefix.require_wine(toolchain)
    build = cross_project.shared_build(arguments.build, toolchain)
    work = cross_project.work_folder(arguments.work)
    library = os.path.join(build, "pixmura", "library", "pixmura.dll")
    client_build = os.path.join(build, "server", "com_client")
    ids = identifiers(subprocess.run([arguments.print_idl], check=True, capture_output=True,
                                     text=True).stdout)

    failures = []
    with wine_prefix.fresh_prefix(work, kind, windows=True) as environment:
        wine = Wine(environment, work)
        folder = wine.drive_c(INSTALL_FOLDER)
        os.makedirs(folder)
        shutil.copy(library, folder)
        for suite in ("server_suite.vbs", "server_suite.js"):
            shutil.copy(os.path.join(HERE, suite), folder)
        for program in ("com_client.exe", "host_client.exe", "allocation_client.exe"):
            shutil.copy(os.path.join(client_build, program), folder)
        with open(os.path.join(folder, "red_first.bmp"), "wb") as picture:
            picture.write(tiny_picture())

        code, output = wine.run(wine.command("regsvr32", "/s", LIBRARY), "regsvr32")
        print(f"regsvr32: exit code {code}")
        if code != 0:
            failures.append(f"regsvr32 exited with {code}:\n{output}")
        for what, found, expected in registered_values(wine, ids):
            print(f"  registry: {what}: {found!r}")
            if found != expected:
                failures.append(f"registry: {what}: {found!r}, expected {expected!r}")

        run_checks(wine, wine.command("cscript", "//nologo", WINDOWS_FOLDER + "\\server_suite.vbs", WINDOWS_FOLDER),
                   "vbs", failures)
        run_checks(wine, wine.command("cscript", "//nologo", WINDOWS_FOLDER + "\\server_suite.js", WINDOWS_FOLDER),
                   "js", failures)
        run_checks(wine, wine.command(WINDOWS_FOLDER + "\\com_client.exe", LIBRARY, WINDOWS_FOLDER), "com", failures)
        run_checks(wine, wine.command(WINDOWS_FOLDER + "\\host_client.exe", WINDOWS_FOLDER), "host", failures)
        run_checks(wine, wine.command(WINDOWS_FOLDER + "\\allocation_client.exe"), "allocation", failures)

        code, output = wine.run(wine.command("regsvr32", "/u", "/s", LIBRARY), "regsvr32-u")
        print(f"regsvr32 /u: exit code {code}")
        if code != 0:
            failures.append(f"regsvr32 /u exited with {code}:\n{output}")
        for key in our_keys(ids):
            left = wine.registry_tree(key)
            print(f"  after /u: {key}: {'still there' if left is not None else 'gone'}")
            if left is not None:
                failures.append(f"regsvr32 /u left {key}: {left}")

    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
