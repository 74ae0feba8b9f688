#!/usr/bin/env python3
"""Checks that the shared library exports its public API and nothing else.

Every defined dynamic symbol (nm -DC) must be one of the four library exports
or belong to a class or function that a public header (include/pixmura/)
marks PIXMURA_API: the class's members, vtable and type information, or the
function itself. Anything else (internal namespaces, helpers, instantiations
of the standard library) means a symbol has leaked. And every marked class and
function must have a symbol in the table: the version script may not leave
out what the headers promise. Prints what is wrong and exits 1; exits 0 when
the table is clean.
"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

LIBRARY_EXPORTS = {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"}
MARKED_TYPE = re.compile(r"\b(?:class|struct)\s+PIXMURA_API\s+(\w+)")
# The mark and the function's name on one line, outside the macro's own definition.
MARKED_FUNCTION = re.compile(r"^(?!\s*#).*?PIXMURA_API\s+[^;({\n]*?\b(\w+)\s*\(", re.M)
ABI_TAG = re.compile(r"\[abi:\w+\]")
NAMESPACE = re.compile(r"^\s*namespace\s+([\w:]+)\s*\{", re.M)


def public_names(include_root):
    """(types, functions) as qualified names, from the marks in the headers."""
    types, functions = set(), set()
    for header in sorted(Path(include_root).rglob("*.hpp")):
        text = header.read_text(encoding="utf-8")
        namespaces = NAMESPACE.findall(text)
        prefix = namespaces[-1] + "::" if namespaces else ""
        types.update(prefix + name for name in MARKED_TYPE.findall(text))
        functions.update(prefix + name for name in MARKED_FUNCTION.findall(text)
                         if name not in ("class", "struct"))
    return types, functions


def dynamic_symbols(library):
    out = subprocess.run(["nm", "-DC", "--defined-only", library], check=True,
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3:
            yield parts[2]


def owner_of(symbol):
    """The qualified name a symbol belongs to: 'vtable for X' -> X,
    'X::member(...)' -> X::member, 'f(...)' -> f."""
    for lead in ("vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for "):
        if symbol.startswith(lead):
            return symbol[len(lead):]
    depth, end = 0, len(symbol)
    for i, c in enumerate(symbol):  # the name ends at the first '(' outside templates
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0:
            end = i
            break
    return ABI_TAG.sub("", symbol[:end]).strip()


def allowed(symbol, types, functions):
    name = owner_of(symbol)
    if name in LIBRARY_EXPORTS or name in functions or name in types:
        return True
    scope = name.rsplit("::", 1)[0] if "::" in name else ""
    # A member of a marked class, including nested scopes such as X::Y::f.
    while scope:
        if scope in types:
            return True
        scope = scope.rsplit("::", 1)[0] if "::" in scope else ""
    return False


def unexported(types, functions, symbols):
    """The marked names that no exported symbol belongs to: API the version
    script leaves out."""
    owners = {owner_of(s) for s in symbols}
    scopes = {name.rsplit("::", 1)[0] for name in owners if "::" in name}
    return sorted(name for name in types | functions if name not in owners | scopes)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("library")
    parser.add_argument("--include", required=True, help="the include/pixmura folder")
    args = parser.parse_args()
    types, functions = public_names(args.include)
    symbols = list(dynamic_symbols(args.library))
    leaked = [s for s in symbols if not allowed(s, types, functions)]
    missing = sorted(LIBRARY_EXPORTS - {owner_of(s) for s in symbols})
    missing += unexported(types, functions, symbols)
    for symbol in leaked:
        print(f"not public API: {symbol}")
    for name in missing:
        print(f"public API not exported: {name}")
    print(f"exports: {len(symbols)} symbols, {len(leaked)} not public API, "
          f"{len(missing)} public names not exported")
    return 1 if leaked or missing else 0


if __name__ == "__main__":
    sys.exit(main())
