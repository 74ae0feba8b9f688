#!/usr/bin/env python3
"""The differential scene of the Windows checks, run through the JavaScript API
in headless Chromium and by the Lua host on Linux: the same outcome of every
call (error number, source, description and help context) and the canvas's pixels equal
to the Linux form's after every call. Errors are checked from JavaScript too:
each is an Error carrying number, description, helpFile and helpContext, and
the help file lies beside the module.

    browser_differential.py MODULE_FOLDER LINUX_PROGRAM"""
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "windows"))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "windows", "host"))
import differential_scene  # noqa: E402
import wine_host  # noqa: E402  (the scene's pictures and the BMP reader)

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test


def literal(value):
    return json.dumps(value)


def lua_script():
    width, height, (r, g, b) = differential_scene.FORM
    lines = [f"local frm = Form({width}, {height}, RGB({r}, {g}, {b}))",
             'local px = frm:AddControl("Pixmura1")',
             "local n = 0",
             "local function step(name, call)",
             "  n = n + 1",
             "  local ok, e = pcall(call)",
             '  if ok then print(n .. " " .. name .. " 0") else',
             '    print(table.concat({n, name, e.Number, e.Source, e.Description, e.HelpContext}, " ")) end',
             '  frm:SavePicture(string.format("frame%02d.bmp", n))',
             "end"]
    for member, arguments in differential_scene.CALLS:
        if member.startswith("="):
            body = f"px.{member[1:]} = {literal(arguments[0])}"
        else:
            body = f"px:{member}({', '.join(map(literal, arguments))})"
        lines.append(f'step("{member.lstrip("=")}", function() {body} end)')
    return "\n".join(lines) + "\n"


def scene_module():
    """The same calls through the JavaScript API; after each, the canvas's pixels."""
    width, height, (r, g, b) = differential_scene.FORM
    calls = []
    for member, arguments in differential_scene.CALLS:
        if member.startswith("="):
            calls.append(f"[{literal(member[1:])}, (px) => {{ px.{member[1:]} = {literal(arguments[0])}; }}]")
        else:
            calls.append(f"[{literal(member)}, (px) => px.{member}({', '.join(map(literal, arguments))})]")
    return f"""import {{ Pixmura, PixmuraError }} from "./pixmura/pixmura.js";
const calls = [
  {(','+chr(10)+'  ').join(calls)}
];
const canvas = document.querySelector("canvas");
canvas.width = {width};
canvas.height = {height};
for (const name of ["a.bmp", "b.bmp", "s.bmp", "s.msk"]) await Pixmura.putFile(name, name);
const form = await Pixmura.Form({width}, {height}, Pixmura.RGB({r}, {g}, {b}), canvas);
const px = await Pixmura.create(form);
const lines = [], frames = [], errors = [];
const context = canvas.getContext("2d");
calls.forEach(([name, call], i) => {{
  try {{
    call(px);
    lines.push(`${{i + 1}} ${{name}} 0`);
  }} catch (e) {{
    if (!(e instanceof PixmuraError)) throw e;
    lines.push(`${{i + 1}} ${{name}} ${{e.number}} ${{e.source}} ${{e.description}} ${{e.helpContext}}`);
    errors.push({{isError: e instanceof Error, message: e.message, description: e.description,
                 helpFile: e.helpFile}});
  }}
  const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
  const rows = [];
  for (let y = 0; y < canvas.height; y++) {{
    const row = [];
    for (let x = 0; x < canvas.width; x++) {{
      const p = (y * canvas.width + x) * 4;
      row.push(data[p] << 16 | data[p + 1] << 8 | data[p + 2]);
    }}
    rows.push(row);
  }}
  frames.push(rows);
}});
window.sceneResult = {{lines, frames, errors, module: new URL("./pixmura/", location.href).href}};
"""


PAGE = """<!doctype html>
<meta charset="utf-8"><title>scene</title>
<canvas></canvas>
<script type="module">
import("./scene.mjs").catch((e) => { window.sceneResult = {failure: String(e && e.stack || e)}; });
</script>
"""


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".mjs": "text/javascript", ".js": "text/javascript", ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def chromium():
    return os.environ.get("PIXMURA_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")


def run_in_browser(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/scene.html"
        driver = subprocess.run(["node", os.path.join(HERE, "run_page.mjs"), chromium(), url],
                                capture_output=True, text=True, timeout=120)
    finally:
        server.shutdown()
    if driver.returncode != 0:
        raise SystemExit(f"the browser run failed:\n{driver.stdout}{driver.stderr}")
    return json.loads(driver.stdout)


def main():
    module_folder, linux_program = sys.argv[1], sys.argv[2]
    if not chromium():
        print("skipped: no chromium on PATH (PIXMURA_CHROMIUM names one)")
        return SKIP
    if not os.path.isfile(linux_program):
        print(f"skipped: no Linux program at {linux_program} (scripts/test.sh builds it first)")
        return SKIP
    with tempfile.TemporaryDirectory() as work:
        linux = os.path.join(work, "linux")
        page = os.path.join(work, "page")
        for folder in (linux, page):
            os.makedirs(folder)
            wine_host.write_scene_pictures(folder)
        with open(os.path.join(linux, "scene.lua"), "w", encoding="utf-8") as script:
            script.write(lua_script())
        environment = dict(os.environ, PIXMURA_REGISTRY=os.path.join(linux, "registry"))
        lua = subprocess.run([linux_program, "run", "scene.lua"], cwd=linux, env=environment,
                             capture_output=True, text=True, timeout=60)
        if lua.returncode != 0 or lua.stderr:
            raise SystemExit(f"the Lua scene failed ({lua.returncode}):\n{lua.stderr}")
        os.symlink(os.path.abspath(module_folder), os.path.join(page, "pixmura"))
        with open(os.path.join(page, "scene.html"), "w", encoding="utf-8") as file:
            file.write(PAGE)
        with open(os.path.join(page, "scene.mjs"), "w", encoding="utf-8") as file:
            file.write(scene_module())
        result = run_in_browser(page)
        if "failure" in result:
            raise SystemExit(f"the page failed: {result['failure']}")
        problems = []
        if result["lines"] != lua.stdout.splitlines():
            problems.append("outcomes differ:\n  browser: " + "\n  ".join(result["lines"]) +
                            "\n  Linux:   " + "\n  ".join(lua.stdout.splitlines()))
        expected = wine_host.frames(linux)
        if len(expected) != len(differential_scene.CALLS) or len(result["frames"]) != len(expected):
            problems.append(f"{len(result['frames'])} canvas frames, {len(expected)} Linux frames")
        for (name, picture), canvas in zip(sorted(expected.items()), result["frames"]):
            if canvas != picture:
                problems.append(f"{name}: canvas {canvas} != Linux {picture}")
        help_file = result["module"] + "PixmuraHelp.hlp"
        if not result["errors"]:
            problems.append("the scene raised no error")
        for error in result["errors"]:
            if not (error["isError"] and error["message"] == error["description"] and
                    error["helpFile"] == help_file):
                problems.append(f"error fields: {error} (help file {help_file})")
    for problem in problems:
        print("FAIL:", problem)
    print(f"{len(differential_scene.CALLS)} calls, the canvas after each: "
          f"{'the same as on Linux' if not problems else 'differences'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
