#!/usr/bin/env python3
"""Runs the Lua examples of a documentation page, in the page's order, as one
script of the pixmura program, in a scratch folder where examples/ names the
sample pictures. Fails when the script fails.

usage: run_page_examples.py PIXMURA_PROGRAM PAGE EXAMPLES_FOLDER
"""
import os
import re
import subprocess
import sys
import tempfile

LUA_BLOCK = re.compile(r"^```lua\n(.*?)^```$", re.M | re.S)


def main():
    program, page, examples = sys.argv[1:4]
    with open(page, encoding="utf-8") as file:
        blocks = LUA_BLOCK.findall(file.read())
    if not blocks:
        sys.exit(f"{page} has no Lua examples")
    with tempfile.TemporaryDirectory() as scratch:
        os.symlink(os.path.abspath(examples), os.path.join(scratch, "examples"))
        script = os.path.join(scratch, "examples.lua")
        with open(script, "w", encoding="utf-8") as file:
            file.write("\n".join(blocks))
        # A registry of its own: the user's is neither read nor written.
        env = dict(os.environ, PIXMURA_REGISTRY=os.path.join(scratch, "registry"))
        result = subprocess.run([os.path.abspath(program), "run", script], cwd=scratch, env=env,
                                capture_output=True, text=True, timeout=120)
        if result.returncode != 0:
            sys.exit(f"the Lua examples of {page} failed:\n{result.stderr}")
    print(f"{len(blocks)} Lua examples of {page} ran")


if __name__ == "__main__":
    main()
