#!/usr/bin/env python3
"""Checks that the shared library's public ABI is the one its interface version
names: the library is compared (abidiff, Debian's abigail-tools) with the stored
baseline of that version, library/abi/pixmura-VERSION.abi.xz. A change with the
same version fails: raise PIXMURA_INTERFACE_VERSION in CMakeLists.txt (the
SONAME and the class factory's interface id follow it) and store the new
baseline: cmake --build BUILD --target pixmura_abi_baseline (this script's --update).
"""
import argparse
import lzma
import os
import subprocess
import sys
import tempfile

# abidiff's exit status bits: the ABI changed, and incompatibly.
ABI_CHANGE, ABI_INCOMPATIBLE_CHANGE = 4, 8


def baseline_path(folder, version):
    return os.path.join(folder, f"pixmura-{version}.abi.xz")


def abidw(library, headers):
    result = subprocess.run(["abidw", "--headers-dir", headers, "--drop-private-types", "--no-show-locs",
                             "--no-comp-dir-path", "--type-id-style", "hash", library],
                            check=True, capture_output=True)
    return result.stdout


def update(arguments):
    for name in os.listdir(arguments.baselines):
        if name.startswith("pixmura-") and name.endswith(".abi.xz"):
            os.remove(os.path.join(arguments.baselines, name))
    path = baseline_path(arguments.baselines, arguments.version)
    with lzma.open(path, "wb", preset=9) as file:
        file.write(abidw(arguments.library, arguments.headers))
    print(f"stored {path}")
    return 0


def check(arguments):
    path = baseline_path(arguments.baselines, arguments.version)
    if not os.path.exists(path):
        print(f"no ABI baseline for interface version {arguments.version} ({path}): "
              f"store it with: cmake --build BUILD --target pixmura_abi_baseline")
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        baseline = os.path.join(scratch, "baseline.abi")
        with lzma.open(path) as packed, open(baseline, "wb") as file:
            file.write(packed.read())
        result = subprocess.run(["abidiff", "--headers-dir2", arguments.headers, baseline, arguments.library],
                                capture_output=True, text=True)
    if result.returncode & (ABI_CHANGE | ABI_INCOMPATIBLE_CHANGE):
        print(result.stdout)
        print(f"the public ABI changed, but the interface version is still {arguments.version}: raise "
              f"PIXMURA_INTERFACE_VERSION in CMakeLists.txt and store its baseline: "
              f"cmake --build BUILD --target pixmura_abi_baseline")
        return 1
    if result.returncode != 0:
        print(f"abidiff failed ({result.returncode}):\n{result.stdout}{result.stderr}")
        return 1
    print(f"the public ABI is that of interface version {arguments.version}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--library", required=True, help="the built shared library")
    parser.add_argument("--headers", required=True, help="the public headers' folder")
    parser.add_argument("--baselines", required=True, help="the folder of the stored baselines")
    parser.add_argument("--version", required=True, help="the library's interface version")
    parser.add_argument("--update", action="store_true", help="store the library's ABI as the version's baseline")
    arguments = parser.parse_args()
    return update(arguments) if arguments.update else check(arguments)


if __name__ == "__main__":
    sys.exit(main())
