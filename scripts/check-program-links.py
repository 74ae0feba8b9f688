#!/usr/bin/env python3
"""Checks that a program linked with the shared library has no copy of its state.

The program takes what it needs of the platform beyond the library's API from
an archive of the platform's objects. Should it take an object that also holds
state the control uses (the device contexts, the picture budget, the open
dialogs), it would keep a second copy of that state beside the library's, and
the control would never see what the program put there. So the program may
define none of the library's exports, and none of the library's static data
but what --own names: the state that is the program's side alone (its message
queue, say). Prints each copy and exits 1; exits 0 when there is none.
"""
import argparse
import re
import subprocess
import sys

CODE_OR_DATA = set("TDBR")
DATA = set("bBdD")


def symbols(binary, kinds, dynamic=False):
    command = ["nm", "-C", "--defined-only"] + (["-D"] if dynamic else []) + [binary]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[1] in kinds:
            yield parts[2]


def is_state(name, own):
    """Static data of the library's that is state: constants (kName), which an
    unoptimised or sanitized build keeps as data, are not."""
    constant = re.match(r"k[A-Z]", name.rsplit("::", 1)[-1])
    return (name.startswith(("pixmura::", "guard variable for pixmura::")) and not constant
            and not any(re.search(pattern, name) for pattern in own))


def copies(program, library, own):
    exports = set(symbols(program, CODE_OR_DATA)) & set(symbols(library, CODE_OR_DATA, dynamic=True))
    state = {name for name in set(symbols(program, DATA)) & set(symbols(library, DATA))
             if is_state(name, own)}
    return sorted(exports | state)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("library")
    parser.add_argument("--own", action="append", default=[],
                        help="a pattern of static data that is the program's own")
    args = parser.parse_args()
    found = copies(args.program, args.library, args.own)
    for symbol in found:
        print(f"{args.program} has its own copy of the library's {symbol}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
