#!/usr/bin/env python3
"""The time of a 1000-sprite frame in the browser (the web module in headless
Chromium) and on Linux (the native pixmura program), side by side in one run:

    frame.py WEB_MODULE_FOLDER LINUX_PROGRAM"""
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_differential  # noqa: E402  (its server and browser run)


def main():
    module, program = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        environment = dict(os.environ, PIXMURA_EXAMPLES=os.path.join(ROOT, "examples"),
                           PIXMURA_REGISTRY=os.path.join(work, "registry"))
        native = float(subprocess.run([program, "run", os.path.join(HERE, "frame.lua")], env=environment,
                                      capture_output=True, text=True, check=True, cwd=work).stdout)
        os.symlink(os.path.abspath(module), os.path.join(work, "pixmura"))
        os.symlink(os.path.join(ROOT, "examples"), os.path.join(work, "examples"))
        with open(os.path.join(HERE, "frame.html"), encoding="utf-8") as page:
            with open(os.path.join(work, "scene.html"), "w", encoding="utf-8") as out:
                out.write(page.read())
        browser = browser_differential.run_in_browser(work)["msPerFrame"]
    print(f"1000-sprite frame: browser {browser:.2f} ms, native {native:.2f} ms, "
          f"browser/native {browser / native:.2f}")


if __name__ == "__main__":
    main()
