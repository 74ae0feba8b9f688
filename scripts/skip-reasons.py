#!/usr/bin/env python3
"""Prints each skipped test of a CTest JUnit report with the reason it gave.

CTest lists skipped tests by name only; the reason is in their output: the lines
GoogleTest prints after "Skipped", or a check's "SKIP: ..." line.
Usage: skip-reasons.py JUNIT_XML
"""
import sys
import xml.etree.ElementTree as ElementTree


def reason(output):
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.startswith("SKIP: "):
            return line[len("SKIP: "):]
        if line.endswith(": Skipped"):
            taken = []
            for text in lines[i + 1:]:
                if text.startswith("[  SKIPPED ]"):
                    break
                taken.append(text.strip())
            return " ".join(t for t in taken if t) or "no reason given"
    return "no reason given"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.splitlines()[-1])
    skipped = [(case.get("name"), reason(case.findtext("system-out") or ""))
               for case in ElementTree.parse(sys.argv[1]).getroot().iter("testcase")
               if case.find("skipped") is not None]
    if skipped:
        print(f"{len(skipped)} tests skipped:")
        for name, why in skipped:
            print(f"  {name}: {why}")


if __name__ == "__main__":
    main()
