#!/usr/bin/env python3
"""Runs pixmura.exe, the Windows host, and pixmura.dll of the shared cross
build under Wine in a fresh prefix of the build's
kind (32- or 64-bit), both in a folder of drive C: its commands and exit codes; VBScript scripts against the
host's forms (pixels, Print, every field of Err, errors that end a script); a
form's real window, its pixels read back where Xvfb gives Wine a display; the
interface listing as the Linux program prints it. Then the control, registered
by pixmura.exe through its own exports, is created through COM and placed on
forms, in place in their windows, and driven by VBScript; the converter's
output and files equal the Linux program's; the About box is a real dialog;
unregistration takes the control away again."""
import argparse
import contextlib
import os
import shutil
import struct
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import cross_project  # noqa: E402
import differential_scene  # noqa: E402
import wine_prefix  # noqa: E402

SCRIPTS = os.path.join(HERE, "scripts")
SERVER_SUITE = os.path.join(os.path.dirname(HERE), "server", "server_suite.vbs")
INSTALL_FOLDER = "Pixmura Test"  # a blank in the path, as under "Program Files"
WINDOWS_FOLDER = "C:\\" + INSTALL_FOLDER



# Pictures as the checks write and read them: 24-bit BMP, rows bottom-up, each
# row padded to four bytes; pixels as 0xRRGGBB, rows top-down.

def write_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = b"".join(struct.pack("<BBB", p & 0xFF, (p >> 8) & 0xFF, p >> 16) for p in row)
        data += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as file:
        file.write(header + info + data)


def read_bmp(path):
    with open(path, "rb") as file:
        content = file.read()
    offset, = struct.unpack_from("<I", content, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", content, 18)
    if bits != 24:
        raise ValueError(f"{path}: {bits} bits per pixel, not 24")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        rows.append([content[start + 3 * x + 2] << 16 | content[start + 3 * x + 1] << 8 | content[start + 3 * x]
                     for x in range(width)])
    return rows


RED, GREEN, BLUE, WHITE = 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF
TINY = [[RED, GREEN], [BLUE, WHITE]]


class Wine:
    """pixmura.exe and the probe run in one prefix, each in a folder of its own."""

    def __init__(self, environment, build, program, probe):
        # A program that crashes ends at once instead of waiting in Wine's debugger.
        self.environment = dict(environment, WINEDLLOVERRIDES=environment["WINEDLLOVERRIDES"] + ";winedbg.exe=d")
        self.build, self.program, self.probe = build, program, probe
        self.runs = 0

    def folder(self, name):
        """A fresh folder holding the scripts and the test pictures."""
        self.runs += 1
        folder = os.path.join(self.build, "runs", f"{self.runs:02d}-{name}")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for script in os.listdir(SCRIPTS):
            shutil.copy(os.path.join(SCRIPTS, script), folder)
        write_bmp(os.path.join(folder, "tiny.bmp"), TINY)
        with open(os.path.join(folder, "not_a_picture.bmp"), "w", encoding="ascii") as text:
            text.write("no picture here\n")
        return folder

    def start(self, arguments, folder, program=None, headless=False):
        """Starts a program with its output in files, as Wine's helper processes
        keep a pipe open after it ends; headless, it sees no X display."""
        name = os.path.splitext(os.path.basename(program or self.program))[0]
        out = open(os.path.join(folder, f"{name}.stdout.txt"), "w+b")
        err = open(os.path.join(folder, f"{name}.stderr.txt"), "w+b")
        command = [wine_prefix.loader(self.environment), program or self.program, *arguments]
        environment = {k: v for k, v in self.environment.items() if not (headless and k == "DISPLAY")}
        process = subprocess.Popen(command, cwd=folder, env=environment, stdout=out, stderr=err)
        return process, out, err

    @staticmethod
    def finish(started, timeout=120):
        process, out, err = started
        try:
            code = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            code = "timeout"
        texts = []
        for file in (out, err):
            file.seek(0)
            texts.append(file.read().decode("utf-8", "replace").replace("\r\n", "\n"))
            file.close()
        return code, texts[0], texts[1]

    def run(self, arguments, name, folder=None, headless=False):
        folder = folder or self.folder(name)
        code, out, err = self.finish(self.start(arguments, folder, headless=headless))
        return code, out, err, folder


class Checks:
    """Records each check's outcome and prints it."""

    def __init__(self):
        self.failed = []

    def check(self, name, problems):
        problems = [p for p in problems if p]
        if problems:
            self.failed.append(name)
            print(f"FAILED {name}")
            for problem in problems:
                print("  " + problem.replace("\n", "\n  "))
        else:
            print(f"ok     {name}")


def expect(what, found, expected):
    return None if found == expected else f"{what}: expected {expected!r}, found {found!r}"


def expected_output(script):
    with open(os.path.join(SCRIPTS, os.path.splitext(script)[0] + ".out"), encoding="utf-8") as file:
        return file.read()


def check_commands(wine, checks):
    """Help for every command, usage errors with 2, the Linux program's demo left out."""
    problems = []
    for command in ("run", "convert", "typelib", "about", "register", "unregister"):
        code, out, err, _ = wine.run([command, "--help"], f"help-{command}")
        problems.append(expect(f"{command} --help exit code", code, 0))
        if f"Usage: pixmura {command}" not in out.replace("pixmura.exe", "pixmura"):
            problems.append(f"{command} --help printed {out!r}")
    code, out, _, _ = wine.run(["--help"], "help")
    problems.append(expect("--help exit code", code, 0))
    if "VBScript" not in out or " demo " in out:
        problems.append(f"--help should offer VBScript and no demo:\n{out}")
    for arguments in ([], ["demo"], ["run"], ["run", "s.vbs", "--size", "0x10"], ["run", "s.vbs", "--out", "f.jpg"],
                      ["convert", "in.bmp"], ["about", "--out", "about.gif"], ["typelib", "--html"]):
        code, _, err, _ = wine.run(arguments, "usage")
        problems.append(expect(f"exit code of {arguments}", code, 2))
        if not err.startswith("pixmura: error: "):
            problems.append(f"{arguments} printed {err!r} on stderr")
    checks.check("commands: help and usage errors", problems)


def check_scripts(wine, checks):
    """Scripts that run to their end print what their .out file holds."""
    for script in ("forms.vbs", "pictures.vbs", "errors.vbs", "unregistered.vbs"):  # before any registration
        code, out, err, folder = wine.run(["run", script, "--size", "7x5"], script)
        problems = [expect("exit code", code, 0), expect("stderr", err, ""), expect("output", out, expected_output(script))]
        if script == "pictures.vbs" and code == 0:
            problems.append(expect("saved.bmp", read_bmp(os.path.join(folder, "saved.bmp")),
                                   [[0, 0, 0, BLUE], [0, RED, GREEN, 0], [0, BLUE, WHITE, 0]]))
        checks.check(f"run {script}", problems)


def check_placed_control(wine, checks, library):
    """With the library registered, a form creates the control through COM and
    sites it: the control draws on its Parent, and its errors reach Err."""
    folder = wine.folder("placed_control")
    shutil.copy(library, folder)
    dll = os.path.join(folder, "pixmura.dll")
    register = wine.finish(wine.start(["/s", dll], folder, program="regsvr32"))
    code, out, err, _ = wine.run(["run", "placed_control.vbs"], "placed_control", folder)
    changes = wine.run(["run", "property_changes.vbs"], "property_changes", folder)
    unregister = wine.finish(wine.start(["/u", "/s", dll], folder, program="regsvr32"))
    checks.check("run placed_control.vbs with the registered library",
                 [expect("regsvr32", register[0], 0), expect("exit code", code, 0), expect("stderr", err, ""),
                  expect("output", out, expected_output("placed_control.vbs")),
                  expect("regsvr32 /u", unregister[0], 0)])
    checks.check("run property_changes.vbs: the control's property changes reach the host",
                 [expect("exit code", changes[0], 0), expect("stderr", changes[2], ""),
                  expect("output", changes[1], expected_output("property_changes.vbs"))])


def peak_memory_of(wine, folder, arguments):
    """Runs pixmura.exe to its end: exit code, output, errors and the peak
    resident memory in KiB of the process Wine ran it in."""
    process, out, err = wine.start(arguments, folder)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    code, out, err = wine.finish((process, out, err))
    return code, out, err, usage.ru_maxrss


def check_dropped_forms(wine, checks, library):
    """Forms and controls the script drops go: the peak memory of 1,000 forms
    made and dropped is that of 100 (each held some 600 KB while it lived),
    and a control kept without its form still draws on it."""
    folder = wine.folder("dropped_forms")
    shutil.copy(library, folder)
    dll = os.path.join(folder, "pixmura.dll")
    register = wine.finish(wine.start(["/s", dll], folder, program="regsvr32"))
    with open(os.path.join(folder, "dropped_forms.vbs"), encoding="utf-8") as file:
        script = file.read()
    runs = {}
    for rounds in (100, 1000):
        name = f"dropped_forms_{rounds}.vbs"
        with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
            file.write(script.replace("ROUNDS", str(rounds)))
        runs[rounds] = peak_memory_of(wine, folder, ["run", name])
    unregister = wine.finish(wine.start(["/u", "/s", dll], folder, program="regsvr32"))
    expected = "kept control draws _Pixmura\nkept form at (1, 0) FF\n"
    growth = runs[1000][3] - runs[100][3]
    problems = [expect("regsvr32", register[0], 0), expect("regsvr32 /u", unregister[0], 0),
                None if growth < 16 * 1024 else f"peak memory grew {growth} KiB from 100 forms to 1,000"]
    for rounds, (code, out, err, _) in runs.items():
        problems += [expect(f"{rounds} forms: exit code", code, 0), expect(f"{rounds} forms: stderr", err, ""),
                     expect(f"{rounds} forms: output", out, expected)]
    print(f"       peak memory: {runs[100][3]} KiB after 100 forms, {runs[1000][3]} KiB after 1,000")
    checks.check("forms and controls the script drops are freed", problems)


def write_scene_pictures(folder):
    """The scene's pictures: two bitmaps and a sprite with its mask."""
    write_bmp(os.path.join(folder, "a.bmp"), [[RED, GREEN, RED], [GREEN, BLUE, GREEN]])
    write_bmp(os.path.join(folder, "b.bmp"), [[BLUE, WHITE], [WHITE, BLUE], [RED, RED]])
    write_bmp(os.path.join(folder, "s.bmp"), [[0, GREEN, 0], [GREEN, RED, GREEN], [0, GREEN, 0]])
    write_bmp(os.path.join(folder, "s.msk"), [[WHITE, 0, WHITE], [0, 0, 0], [WHITE, 0, WHITE]])


def frames(folder):
    return {name: read_bmp(os.path.join(folder, name))
            for name in sorted(os.listdir(folder)) if name.startswith("frame")}


def check_differential(wine, checks, library, linux_program):
    """The same scene run by the Lua host on Linux and by the VBScript host under
    Wine: the same outcome of every call and the same picture after every call."""
    if not linux_program:
        checks.check("the scene on both hosts (not run: no Linux program)", [])
        return
    linux = os.path.join(wine.build, "runs", "scene-linux")
    shutil.rmtree(linux, ignore_errors=True)
    os.makedirs(linux)
    write_scene_pictures(linux)
    with open(os.path.join(linux, "scene.lua"), "w", encoding="utf-8") as script:
        script.write(differential_scene.lua_script())
    # A registry of its own, which the Linux program fills on first use.
    environment = dict(os.environ, PIXMURA_REGISTRY=os.path.join(linux, "registry"))
    lua = subprocess.run([linux_program, "run", "scene.lua"], cwd=linux, env=environment,
                         capture_output=True, text=True)
    folder = wine.folder("scene")
    write_scene_pictures(folder)
    with open(os.path.join(folder, "scene.vbs"), "w", encoding="utf-8", newline="") as script:
        script.write(differential_scene.vbscript())
    shutil.copy(library, folder)
    dll = os.path.join(folder, "pixmura.dll")
    wine.finish(wine.start(["/s", dll], folder, program="regsvr32"))
    code, out, err, _ = wine.run(["run", "scene.vbs"], "scene", folder)
    wine.finish(wine.start(["/u", "/s", dll], folder, program="regsvr32"))
    expected = frames(linux)
    problems = [expect("Lua exit code", lua.returncode, 0), expect("Lua stderr", lua.stderr, ""),
                expect("exit code", code, 0), expect("stderr", err, ""),
                expect("each call's outcome", out, lua.stdout),
                expect("frames", len(expected), len(differential_scene.CALLS))]
    found = frames(folder)
    problems += [expect(f"{name}", found.get(name), picture) for name, picture in expected.items()]
    checks.check(f"the scene on both hosts: {len(differential_scene.CALLS)} calls, pictures after each", problems)


def windows_path(path):
    """The path as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def check_server_suite(wine, checks, library):
    """The control's VBScript suite, which cscript runs against the registered
    library, run by pixmura.exe as well: its few uses of WScript stand on Print."""
    folder = wine.folder("server_suite")
    shutil.copy(library, folder)
    write_bmp(os.path.join(folder, "red_first.bmp"), [[RED, GREEN, BLUE], [WHITE, 0, GREEN]])
    with open(os.path.join(SERVER_SUITE), encoding="utf-8") as file:
        suite = file.read()
    with open(os.path.join(SCRIPTS, "wscript_stand_in.vbs"), encoding="utf-8") as file:
        stand_in = file.read().replace("FOLDER", windows_path(folder))
    with open(os.path.join(folder, "suite.vbs"), "w", encoding="utf-8", newline="\r\n") as file:
        file.write(suite.replace("Option Explicit\n", "Option Explicit\n" + stand_in, 1))
    dll = os.path.join(folder, "pixmura.dll")
    register = wine.finish(wine.start(["/s", dll], folder, program="regsvr32"))
    code, out, err, _ = wine.run(["run", "suite.vbs"], "server_suite", folder)
    wine.finish(wine.start(["/u", "/s", dll], folder, program="regsvr32"))
    lines = out.strip().splitlines()
    summary = lines[-1] if lines else ""
    checks.check(f"the control's VBScript suite under pixmura.exe: {summary}",
                 [expect("regsvr32", register[0], 0), expect("exit code", code, 0), expect("stderr", err, ""),
                  expect("failed checks", [line for line in lines if line.startswith("not ok")], []),
                  None if summary.endswith(" checks, 0 failed") else f"summary: {summary!r}"])


def check_failures(wine, checks):
    """An error that ends a script is reported with its fields and place, exit code 1."""
    cases = [
        ("uncaught_host_error.vbs", "before\n",
         "pixmura: error: 449: Argument not optional\n  source: PixmuraControl\n  at uncaught_host_error.vbs:3"),
        ("uncaught_raised_error.vbs", "",
         "pixmura: error: 1001: Sprite Nr. 7 doesn't exist!\n  source: PixmuraControl\n"
         "  help: C:\\help\\PixmuraHelp.hlp, context 40\n  at uncaught_raised_error.vbs:1"),
        ("missing.vbs", "", "pixmura: error: cannot open missing.vbs"),
    ]
    for script, out_expected, err_expected in cases:
        code, out, err, _ = wine.run(["run", script], script)
        checks.check(f"run {script} fails", [expect("exit code", code, 1), expect("output", out, out_expected),
                                             expect("stderr", err.rstrip("\n"), err_expected)])
    folder = wine.folder("syntax")
    with open(os.path.join(folder, "broken.vbs"), "w", encoding="ascii") as script:
        script.write('Print "a"\nx = = 1\n')
    code, out, err, _ = wine.run(["run", "broken.vbs"], "broken.vbs", folder)
    checks.check("run broken.vbs fails before it starts", [
        expect("exit code", code, 1), expect("output", out, ""),
        None if err.startswith("pixmura: error: ") and "\n  at broken.vbs:2" in err else f"stderr: {err!r}"])


def check_what_a_new_user_meets(wine, checks):
    """Before any registration: a script named by a path starting with '/' is a
    file, a script in another language is refused with what this program runs,
    and a control that cannot be created says how to register it."""
    folder = wine.folder("new-user")
    code, out, err, _ = wine.run(["run", os.path.join(folder, "forms.vbs"), "--size", "7x5"], "slash", folder)
    checks.check("run /path/forms.vbs", [expect("exit code", code, 0), expect("stderr", err, ""),
                                         expect("output", out, expected_output("forms.vbs"))])
    with open(os.path.join(folder, "hello.lua"), "w", encoding="ascii") as script:
        script.write("print('hello')\n")
    code, out, err, _ = wine.run(["run", "hello.lua"], "lua", folder)
    checks.check("run hello.lua is refused", [
        expect("exit code", code, 2), expect("output", out, ""),
        expect("stderr", err, "pixmura: error: hello.lua is not a VBScript file (.vbs): this program runs VBScript only\n")])
    with open(os.path.join(folder, "unregistered_uncaught.vbs"), "w", encoding="ascii") as script:
        script.write('Set f = Form(2, 2)\nSet px = f.AddControl("Pixmura1")\n')
    code, out, err, _ = wine.run(["run", "unregistered_uncaught.vbs"], "429", folder)
    hint = ("  hint: is the control registered? Register pixmura.dll with 'pixmura.exe register' (the pixmura.dll "
            "beside pixmura.exe) or 'regsvr32 pixmura.dll'\n")
    checks.check("an uncreatable control says how to register it", [
        expect("exit code", code, 1), None if hint in err else f"stderr: {err!r}"])


def check_window_keys(wine, checks):
    """Escape and q close a form's window, as the close box does."""
    problems = []
    for key in ("escape", "q"):
        folder = wine.folder(f"key-{key}")
        started = wine.start(["run", "window.vbs", "--window"], folder)
        probe = wine.finish(wine.start(["--key", key, "pixmura - window.vbs"], folder, wine.probe), timeout=90)
        code, out, _ = wine.finish(started, timeout=60)
        problems += [expect(f"{key}: probe's exit code", probe[0], 0), expect(f"{key}: exit code", code, 0),
                     expect(f"{key}: output", out, "drawn\n")]
    checks.check("Escape and q close the window", problems)


def check_build_layout(wine, checks, program, library):
    """The build puts pixmura.dll beside pixmura.exe, so the program registers
    the library from where the build leaves both."""
    beside = os.path.join(os.path.dirname(program), "pixmura.dll")
    problems = [None if os.path.exists(beside) else f"no pixmura.dll beside {program}"]
    if os.path.exists(beside):
        with open(beside, "rb") as copy, open(library, "rb") as built:
            problems.append(None if copy.read() == built.read() else "the pixmura.dll beside pixmura.exe is stale")
        folder = wine.folder("build-layout")
        registered = wine.finish(wine.start(["register"], folder, program))
        unregistered = wine.finish(wine.start(["unregister"], folder, program))
        problems += [expect("register exit code", registered[0], 0), expect("register stderr", registered[2], ""),
                     None if registered[1].endswith("\\host\\pixmura.dll\n") else f"register said {registered[1]!r}",
                     expect("unregister exit code", unregistered[0], 0)]
    checks.check("the build's pixmura.exe registers the pixmura.dll beside it", problems)


def check_picture_output(wine, checks):
    """--out writes the first form, as BMP pixel for pixel, as PNG by its name."""
    problems = []
    for out_file in ("form.bmp", "form.png"):
        code, out, err, folder = wine.run(["run", "default_form.vbs", "--size", "4x3", "--out", out_file], out_file)
        problems += [expect(f"{out_file}: exit code", code, 0), expect(f"{out_file}: output", out, f"wrote {out_file}\n"),
                     expect(f"{out_file}: stderr", err, "")]
        if code != 0:
            continue
        with open(os.path.join(folder, out_file), "rb") as written:
            content = written.read()
        if out_file.endswith(".bmp"):
            problems.append(expect("form.bmp", read_bmp(os.path.join(folder, out_file)),
                                   [[RED] * 4, [RED, RED, GREEN, RED], [RED] * 4]))
        else:
            problems.append(expect("form.png: signature and size", (content[:8], struct.unpack(">II", content[16:24])),
                                   (b"\x89PNG\r\n\x1a\n", (4, 3))))
    checks.check("run --out writes the first form", problems)


@contextlib.contextmanager
def virtual_display():
    """An X display of Xvfb's for the run, or None without Xvfb."""
    if shutil.which("Xvfb") is None:
        yield None
        return
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x480x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    try:
        yield f":{number}" if number else None
    finally:
        server.terminate()
        server.wait()


def shown_form(wine, script, size, pixels):
    """Runs script with --window; the probe's findings and the run's outcome,
    once the probe has closed the form's window."""
    folder = wine.folder(script)
    started = wine.start(["run", script, "--window"], folder)
    probe = wine.finish(wine.start([f"pixmura - {script}", *size, *pixels], folder, wine.probe), timeout=90)
    print("  " + probe[1].strip().replace("\n", "\n  "))
    return probe, wine.finish(started, timeout=60)


def check_window(wine, checks, pixels_readable):
    """--window shows the form in a real window, which presents the form's pixels
    and ends the program when the user closes it."""
    wanted = ["0,0=FF0000", "1,2=0000FF", "4,3=00FF00", "60,1=FF0000"] if pixels_readable else []
    probe, (code, out, err) = shown_form(wine, "window.vbs", ["5", "4"], wanted)
    checks.check("run --window" + ("" if pixels_readable else " (no display: pixels not read)"), [
        expect("probe's exit code", probe[0], 0), expect("exit code", code, 0), expect("output", out, "drawn\n"),
        expect("child windows", [line for line in probe[1].splitlines() if line.startswith("child")], []),
        expect("stderr", err, "pixmura: showing the window; close it, or press Escape or q, to finish\n")])


def check_control_in_place(wine, checks, pixels_readable):
    """The control is active in place in its form's window: a child window at
    its place, as big as its face, whose window background shows on the form."""
    wanted = ["0,0=FFFFFF", "40,1=000080"] if pixels_readable else []
    probe, (code, out, err) = shown_form(wine, "in_place.vbs", ["64", "48"], wanted)
    checks.check("run in_place.vbs --window" + ("" if pixels_readable else " (no display: pixels not read)"), [
        expect("probe's exit code", probe[0], 0), expect("exit code", code, 0), expect("output", out, "in place\n"),
        expect("child windows", [line for line in probe[1].splitlines() if line.startswith("child")],
               ["child at 0,0 size 32x32"])])


def check_typelib(wine, checks, linux_program):
    """The interface description, as the Linux program prints it."""
    problems = []
    for arguments in (["typelib"], ["typelib", "--idl"]):
        code, out, err, _ = wine.run(arguments, "typelib")
        problems += [expect(f"{arguments} exit code", code, 0), expect(f"{arguments} stderr", err, "")]
        if linux_program:
            linux = subprocess.run([linux_program, *arguments], capture_output=True, text=True).stdout
            problems.append(expect(f"{arguments} output as on Linux", out, linux))
    checks.check("typelib" + ("" if linux_program else " (not compared: no Linux program)"), problems)


def check_unregistered(wine, checks, when):
    code, out, err, _ = wine.run(["run", "unregistered.vbs"], "unregistered.vbs")
    checks.check(f"run unregistered.vbs {when}", [expect("exit code", code, 0), expect("stderr", err, ""),
                                                   expect("output", out, expected_output("unregistered.vbs"))])


def check_registration(wine, checks, command):
    code, out, err, _ = wine.run([command], command)
    done = "registered" if command == "register" else "unregistered"
    checks.check(command, [expect("exit code", code, 0), expect("stderr", err, ""),
                           expect("output", out, f"{done} {WINDOWS_FOLDER}\\pixmura.dll\n")])


def check_control(wine, checks):
    """The control placed on forms: properties, Parent, events, errors."""
    code, out, err, folder = wine.run(["run", "control.vbs"], "control.vbs")
    expected = expected_output("control.vbs").replace("{folder}", WINDOWS_FOLDER)
    written = [name for name in ("sprite.bmp", "sprite.msk", "first.bmp", "stopped.bmp")
               if os.path.exists(os.path.join(folder, name))]
    checks.check("run control.vbs", [expect("exit code", code, 0), expect("stderr", err, ""),
                                      expect("output", out, expected),
                                      expect("files written", written, ["sprite.bmp", "sprite.msk", "first.bmp"])])


def check_omitted_arguments(wine, checks):
    """The control called with optional arguments left out takes their defaults."""
    code, out, err, folder = wine.run(["run", "omitted.vbs"], "omitted.vbs")
    problems = [expect("exit code", code, 0), expect("stderr", err, ""), expect("output", out, "converted\n")]
    if code == 0:
        problems += [expect("omitted.bmp", read_bmp(os.path.join(folder, "omitted.bmp")), [[RED, GREEN], [BLUE, 0]]),
                     expect("omitted.msk", read_bmp(os.path.join(folder, "omitted.msk")), [[0, 0], [0, WHITE]])]
    checks.check("run omitted.vbs", problems)


def check_convert(wine, checks, linux_program):
    """The converter's output and files, as the Linux program's on the same picture."""
    problems = []
    for options in ([], ["--first-color"], ["--transparent", "0000FF"]):
        code, out, err, folder = wine.run(["convert", "tiny.bmp", "sprite.bmp", *options], "convert")
        problems += [expect(f"{options}: exit code", code, 0), expect(f"{options}: stderr", err, "")]
        if not linux_program:
            continue
        linux_folder = os.path.join(folder, "linux")
        os.makedirs(linux_folder)
        shutil.copy(os.path.join(folder, "tiny.bmp"), linux_folder)
        environment = dict(os.environ, PIXMURA_REGISTRY=os.path.join(linux_folder, "registry"))
        linux = subprocess.run([linux_program, "convert", "tiny.bmp", "sprite.bmp", *options], cwd=linux_folder,
                               env=environment, capture_output=True, text=True)
        problems.append(expect(f"{options}: output as on Linux", out, linux.stdout))
        for name in ("sprite.bmp", "sprite.msk"):
            with open(os.path.join(folder, name), "rb") as ours, open(os.path.join(linux_folder, name), "rb") as theirs:
                if ours.read() != theirs.read():
                    problems.append(f"{options}: {name} differs from the Linux program's")
    checks.check("convert" + ("" if linux_program else " (not compared: no Linux program)"), problems)
    # Written over its own source, the sprite keeps the source's mask.
    code, _, err, folder = wine.run(["convert", "tiny.bmp", "tiny.bmp", "--quiet"], "convert-over-source")
    problems = [expect("exit code", code, 0), expect("stderr", err, "")]
    if code == 0:
        problems += [expect("tiny.bmp", read_bmp(os.path.join(folder, "tiny.bmp")), [[RED, GREEN], [BLUE, 0]]),
                     expect("tiny.msk", read_bmp(os.path.join(folder, "tiny.msk")), [[0, 0], [0, WHITE]])]
    checks.check("convert over its own source", problems)


# The About box drawn off screen: a 382 x 201 client area (5730 x 3015 twips)
# in a 3-pixel frame under an 18-pixel caption bar; where its texts lie in it.
ABOUT_SIZE = (388, 225)
ABOUT_CAPTION = (21, 3, 344, 17)
ABOUT_TEXTS = {"lblTitle": (67, 37, 259, 16), "lblVersion": (67, 61, 259, 15),
               "lblDescription": (67, 85, 259, 94), "Label1": (67, 197, 201, 17), "cmdOK": (286, 196, 84, 23)}
NAVY, DIALOG_GREY = 0x000080, 0xC0C0C0


def colours_in(rows, box):
    left, top, width, height = box
    return {pixel for row in rows[top:top + height] for pixel in row[left:left + width]}


def outside_texts(rows):
    """The picture with its texts' boxes blanked: what both platforms draw alike."""
    boxes = [ABOUT_CAPTION, *ABOUT_TEXTS.values()]
    return [[None if any(left <= x < left + width and top <= y < top + height for left, top, width, height in boxes)
             else pixel for x, pixel in enumerate(row)] for y, row in enumerate(rows)]


def about_picture_problems(rows, linux_rows):
    """What is missing from a picture of the About box: its size, its caption
    bar with the caption on it, its texts; and, but for the texts, which each
    platform's fonts draw, the Linux program's pixels."""
    size = (len(rows[0]) if rows else 0, len(rows))
    problems = [expect("about.bmp's size", size, ABOUT_SIZE)]
    if size != ABOUT_SIZE:
        return problems
    caption = colours_in(rows, ABOUT_CAPTION)
    if NAVY not in caption or not any(min(p >> 16, p >> 8 & 0xFF, p & 0xFF) >= 0xC0 for p in caption - {NAVY}):
        problems.append(f"about.bmp: no light caption on the navy caption bar ({len(caption)} colours there)")
    for name, box in ABOUT_TEXTS.items():
        if not any(max(p >> 16, p >> 8 & 0xFF, p & 0xFF) < 0x80 for p in colours_in(rows, box)):
            problems.append(f"about.bmp: {name} shows no dark text")
    if linux_rows is not None and outside_texts(rows) != outside_texts(linux_rows):
        problems.append("about.bmp: frame, icon, button or separator differ from the Linux program's picture")
    return problems


def linux_about(linux_program, folder):
    """The Linux program's picture of the About box."""
    environment = dict(os.environ, PIXMURA_REGISTRY=os.path.join(folder, "linux-registry"))
    out = os.path.join(folder, "linux-about.bmp")
    subprocess.run([linux_program, "about", "--out", out], env=environment, capture_output=True, text=True)
    return read_bmp(out) if os.path.exists(out) else []


def check_about(wine, checks, display, linux_program):
    """The About box: a real dialog the user closes; a picture of it drawn off
    screen, with or without a display, the same either way."""
    folder = wine.folder("about")
    started = wine.start(["about"], folder)
    probe = wine.finish(wine.start(["--class", "#32770", "About Pixmura"], folder, wine.probe), timeout=90)
    code, out, err = wine.finish(started, timeout=60)
    checks.check("about", [expect("probe's exit code", probe[0], 0), expect("exit code", code, 0),
                           expect("output", out, ""), expect("stderr", err, "")])
    linux_rows = linux_about(linux_program, folder) if linux_program else None
    pictures = {}
    for headless in (True, False) if display else (True,):
        code, out, err, folder = wine.run(["about", "--out", "about.bmp"], "about-out", headless=headless)
        problems = [expect("exit code", code, 0), expect("output", out, "wrote about.bmp\n"), expect("stderr", err, "")]
        if code == 0:
            pictures[headless] = read_bmp(os.path.join(folder, "about.bmp"))
            problems += about_picture_problems(pictures[headless], linux_rows)
        if not headless and True in pictures and pictures.get(False) != pictures[True]:
            problems.append("about.bmp under a display differs from the one without")
        checks.check("about --out " + ("without a display" if headless else "under a display")
                     + ("" if linux_program else " (not compared: no Linux program)"), problems)


def install(environment, program, library):
    """pixmura.exe with pixmura.dll beside it, in a folder of the prefix's drive C."""
    folder = os.path.join(environment["WINEPREFIX"], "drive_c", INSTALL_FOLDER)
    os.makedirs(folder, exist_ok=True)
    for file in (program, library):
        shutil.copy(file, folder)
    return os.path.join(folder, "pixmura.exe")


def built_host(build):
    """pixmura.exe, pixmura.dll and the probe of the shared cross build."""
    return (os.path.join(build, "pixmura", "host", "pixmura.exe"),
            os.path.join(build, "pixmura", "library", "pixmura.dll"),
            os.path.join(build, "host", "form_window_probe.exe"))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="the shared cross build")
    parser.add_argument("--work", required=True, help="a folder for the runs")
    parser.add_argument("--linux-program", help="the Linux build's pixmura, whose outputs the Windows one matches")
    arguments = parser.parse_args()
    toolchain = os.path.abspath(arguments.toolchain)
    kind = wine_prefix.require_wine(toolchain)
    build = cross_project.shared_build(arguments.build, toolchain)
    work = cross_project.work_folder(arguments.work)
    program, library, probe = built_host(build)

    checks = Checks()
    start = time.monotonic()
    with virtual_display() as display:
        if display:
            os.environ["DISPLAY"] = display
        try:
            with wine_prefix.fresh_prefix(work, kind, windows=not display) as environment:
                wine = Wine(environment, work, install(environment, program, library), probe)
                check_commands(wine, checks)
                check_scripts(wine, checks)
                check_what_a_new_user_meets(wine, checks)
                check_placed_control(wine, checks, library)
                check_dropped_forms(wine, checks, library)
                check_differential(wine, checks, library, arguments.linux_program)
                check_server_suite(wine, checks, library)
                check_failures(wine, checks)
                check_picture_output(wine, checks)
                check_window(wine, checks, pixels_readable=bool(display))
                check_window_keys(wine, checks)
                check_typelib(wine, checks, arguments.linux_program)
                check_registration(wine, checks, "register")
                check_control(wine, checks)
                check_control_in_place(wine, checks, pixels_readable=bool(display))
                check_omitted_arguments(wine, checks)
                check_convert(wine, checks, arguments.linux_program)
                check_about(wine, checks, display, arguments.linux_program)
                check_registration(wine, checks, "unregister")
                check_unregistered(wine, checks, "after unregister")
                check_build_layout(wine, checks, program, library)
        except wine_prefix.PrefixFailed as failure:
            print(f"FAILED {failure}")
            return 1
    print(f"pixmura.exe under Wine: {len(checks.failed)} of the checks failed, {time.monotonic() - start:.1f} s")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
