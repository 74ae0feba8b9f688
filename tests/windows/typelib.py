#!/usr/bin/env python3
"""Runs the checks of the Windows library's type library, resources and exports
(tests/windows/typelib/), from the shared cross build, under Wine in a fresh prefix of its own: on the .tlb file the build
writes, then on pixmura.dll alone in a folder, which shows that it needs no DLL
beside it but Windows' own."""
import argparse
import glob
import os
import re
import shutil
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cross_project  # noqa: E402
import wine_prefix  # noqa: E402
import wine_smoke  # noqa: E402

SUMMARY = re.compile(r"^\[  (PASSED|FAILED|SKIPPED)  \] \d+ tests?")
# The checks that need the library itself, not only a type library.
LIBRARY_CHECKS = "LibraryResources.*:LibraryExports.*"


def windows_path(path):
    """The path as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run_checks(checker, arguments, environment, log, what):
    command = [wine_prefix.loader(environment), checker, *arguments]
    code, output, elapsed = wine_prefix.timed(command, environment, log)
    summary = [found.group(0) for found in map(SUMMARY.match, output.splitlines()) if found]
    print(f"{what}: exit code {code} in {elapsed:.1f} s; {'; '.join(summary)}")
    if code != 0:
        print(output)
    return code == 0


def built_library(build):
    """pixmura.dll of the shared build; exits when it needs the MinGW runtime beside it."""
    library = os.path.join(build, "pixmura", "library", "pixmura.dll")
    runtime = [dll for dll in wine_smoke.imported_dlls(build, library) if wine_smoke.RUNTIME_DLL.match(dll)]
    if runtime:
        print(f"FAILED: pixmura.dll needs {', '.join(runtime)}; the runtime should be linked in")
        sys.exit(1)
    return library


def compiled_with_widl(work, toolchain, kind, print_idl):
    """The interface description compiled by the toolchain's widl, importing
    the standard OLE library that Debian's Wine ships for the kind; the .tlb's
    path, or None (reported) where widl or that library is missing."""
    compiler, _ = cross_project.toolchain_settings(toolchain)
    widl = re.sub(r"-g\+\+[^/]*$", "-widl", compiler)
    machine = "x86_64" if kind == "win64" else "i386"
    standard = glob.glob(f"/usr/lib/*/wine/{machine}-windows/stdole2.tlb")
    includes = "/usr/include/wine/wine/windows"
    if shutil.which(widl) is None or not standard or not os.path.isdir(includes):
        print(f"no widl compile to compare with: {widl}, Wine's {machine} stdole2.tlb or {includes} is missing")
        return None
    folder = os.path.join(work, "widl")
    os.makedirs(folder, exist_ok=True)
    idl, compiled = os.path.join(folder, "pixmura.idl"), os.path.join(folder, "pixmura.tlb")
    with open(idl, "w", encoding="utf-8") as out:
        out.write(cross_project.run_or_fail([print_idl, "--widl"], "printing the IDL").stdout)
    cross_project.run_or_fail([widl, "--" + kind, "-t", "-I", includes, "-L", os.path.dirname(standard[0]),
                               "-o", compiled, idl], "compiling the IDL with widl")
    return compiled


def check_under_wine(build, work, kind, library, toolbox, file_version, compiled):
    """Runs the checks on the .tlb file, then on the DLL alone in a folder of
    its own, in a fresh prefix; whether all passed."""
    checker = os.path.join(build, "typelib", "typelib_check.exe")
    typelib = os.path.join(build, "pixmura", "tools", "typelib", "files", "pixmura.tlb")
    try:
        with wine_prefix.fresh_prefix(work, kind) as environment:
            comparison = [f"--compiled={windows_path(compiled)}"] if compiled else []
            passed = run_checks(checker, [f"--typelib={windows_path(typelib)}", *comparison,
                                          f"--gtest_filter=-{LIBRARY_CHECKS}"],
                                environment, os.path.join(work, "typelib_file.log"), "pixmura.tlb")
            alone = os.path.join(environment["WINEPREFIX"], "library")
            os.mkdir(alone)
            shutil.copy(library, alone)
            dll = windows_path(os.path.join(alone, "pixmura.dll"))
            passed &= run_checks(checker, [f"--typelib={dll}", f"--dll={dll}",
                                           f"--toolbox={windows_path(toolbox)}",
                                           f"--file-version={file_version}"],
                                 environment, os.path.join(work, "typelib_dll.log"), "pixmura.dll")
            return passed
    except wine_prefix.PrefixFailed as failure:
        print(f"FAILED: {failure}")
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--toolchain", required=True, help="the MinGW toolchain file")
    parser.add_argument("--build", required=True, help="the shared cross build")
    parser.add_argument("--work", required=True, help="a folder for the check's files and logs")
    parser.add_argument("--expected-toolbox", required=True,
                        help="the program that writes the toolbox picture as the portable build draws it")
    parser.add_argument("--file-version", required=True, help="the version the library's version block carries")
    parser.add_argument("--print-idl", required=True, help="the Linux build's IDL printer")
    arguments = parser.parse_args()
    toolchain = os.path.abspath(arguments.toolchain)
    kind = wine_prefix.require_wine(toolchain)
    build = cross_project.shared_build(arguments.build, toolchain)
    work = cross_project.work_folder(arguments.work)

    library = built_library(build)
    toolbox = os.path.join(work, "expected_toolbox.bmp")
    cross_project.run_or_fail([arguments.expected_toolbox, toolbox], "drawing the expected toolbox picture")
    compiled = compiled_with_widl(work, toolchain, kind, arguments.print_idl)
    passed = check_under_wine(build, work, kind, library, toolbox, arguments.file_version, compiled)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
