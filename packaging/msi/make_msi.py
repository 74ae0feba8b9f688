#!/usr/bin/env python3
"""Makes the Windows installer of one architecture with wixl: the WiX source
printed by pixmura_msi_source from the registration table, pixmura.dll and
pixmura.exe of the cross build, the docs and the examples."""
import argparse
import glob
import os
import subprocess
import sys

sys.dont_write_bytecode = True


def installed_files(source):
    docs = [os.path.join(source, "README.md")] + sorted(glob.glob(os.path.join(source, "docs", "*.md")))
    examples = sorted(path for path in glob.glob(os.path.join(source, "examples", "*")) if os.path.isfile(path))
    examples += sorted(glob.glob(os.path.join(source, "examples", "vbscript", "*.vbs")))
    return docs, examples


def make_msi(generator, source, arch, version, dll, exe, out):
    docs, examples = installed_files(source)
    wxs = out[:-len(".msi")] + ".wxs"
    # wixl finds the files only by names relative to the source's folder.
    def relative(path):
        return os.path.relpath(path, os.path.dirname(os.path.abspath(wxs)))
    command = [generator, "--arch", arch, "--version", version, "--dll", relative(dll), "--exe", relative(exe)]
    for doc in docs:
        command += ["--doc", relative(doc)]
    for example in examples:
        command += ["--example", relative(example)]
    with open(wxs, "w", encoding="utf-8") as file:
        subprocess.run(command, stdout=file, check=True)
    subprocess.run(["wixl", "-a", arch, "-o", out, wxs], check=True)
    # wixl 0.101 writes HKMU (the machine's or the user's keys, by install
    # context) as root 4, which names no root; Windows Installer's number is -1.
    subprocess.run(["msibuild", out, "-q", "UPDATE `Registry` SET `Root` = -1 WHERE `Root` = 4"], check=True)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--arch", choices=("x86", "x64"), required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--dll", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--out", required=True)
    arguments = parser.parse_args()
    make_msi(arguments.generator, arguments.source, arguments.arch, arguments.version, arguments.dll,
             arguments.exe, arguments.out)


if __name__ == "__main__":
    main()
