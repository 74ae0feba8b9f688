#!/usr/bin/env python3
"""Runs one GoogleTest program of the web build under node, all its tests in one
process: starting node and compiling the module once per test cost the web
build most of its test time. A test that fails there runs again in a process
of its own, as each test runs in the other builds; it passes if it passes
there. A program that dies midway runs test by test. Skipped tests are listed
with their reasons.

    run_gtest.py REPORT_XML NODE [NODE_FLAGS...] PROGRAM
    run_gtest.py --skipped REPORT_FOLDER   lists the skipped tests of every report"""
import glob
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def run(command, *arguments):
    return subprocess.run([*command, *arguments], capture_output=True, text=True)


def cases(report):
    for suite in ElementTree.parse(report).getroot().iter("testsuite"):
        for case in suite.iter("testcase"):
            yield f"{suite.get('name')}.{case.get('name')}", case


def skip_reason(case):
    """Why the case skipped, or None when it ran."""
    skipped = case.find("skipped")
    if skipped is None:
        return None
    message = (skipped.get("message") or "").split("\n", 1)[-1]  # after "file:line"
    return " ".join(message.split("Google Test trace:")[0].split()) or "no reason given"


def list_skipped(folder):
    skipped = [(name, why) for report in sorted(glob.glob(os.path.join(folder, "*.xml")))
               for name, case in cases(report) if (why := skip_reason(case)) is not None]
    if skipped:
        print(f"{len(skipped)} tests skipped:")
        for name, why in skipped:
            print(f"  {name}: {why}")
    return 0


def alone(command, name):
    """Whether the test passes in a process of its own; its output when not."""
    single = run(command, f"--gtest_filter={name}")
    return single.returncode == 0, single.stdout + single.stderr


def main():
    if sys.argv[1] == "--skipped":
        return list_skipped(sys.argv[2])
    report, command = sys.argv[1], sys.argv[2:]
    if os.path.exists(report):
        os.remove(report)
    whole = run(command, f"--gtest_output=xml:{report}", "--gtest_brief=1")
    if whole.returncode != 0 and not os.path.exists(report):
        print(f"the program stopped midway ({whole.returncode}); running its tests one by one")
        print(whole.stdout + whole.stderr)
        listing = run(command, "--gtest_list_tests").stdout.splitlines()
        names, suite = [], ""
        for line in listing:
            if not line.startswith(" "):
                suite = line.split()[0]
            else:
                names.append(suite + line.split()[0])
        failed = [name for name in names if not alone(command, name)[0]]
        for name in failed:
            print(f"FAIL: {name}")
        return 1 if failed else 0
    failed = 0
    total = 0
    for name, case in cases(report):
        total += 1
        why = skip_reason(case)
        if why is not None:
            print(f"SKIPPED {name}: {why}")
        if case.find("failure") is None:
            continue
        passes, output = alone(command, name)
        if passes:
            print(f"{name} fails after the program's other tests and passes in a process of its own")
        else:
            failed += 1
            print(f"FAIL: {name}\n{output}")
    print(f"{total} tests, {failed} failed")
    return 1 if failed or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
