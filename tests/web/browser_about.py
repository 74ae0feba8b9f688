#!/usr/bin/env python3
"""The About box in the page: About() opens a dialog element whose canvas holds
the dialog's window exactly as the Linux host draws it (pixmura about --out),
with Debian's dialog font placed in the module's file system; the page's
closing (Escape) closes the dialog and takes the element away.

    browser_about.py MODULE_FOLDER LINUX_PROGRAM"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser_differential  # noqa: E402  (the server, the browser run, the BMP reader)

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
PAGE = """<!doctype html>
<meta charset="utf-8"><title>about</title>
<script type="module">
import { Pixmura } from "./pixmura/pixmura.js";
try {
  await Pixmura.putFile("FONT", "./font.ttf");
  const px = await Pixmura.create(await Pixmura.Form(8, 8, 0));
  px.About();
  const dialog = document.querySelector("dialog.pixmura-dialog");
  const canvas = dialog.querySelector("canvas");
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const rows = [];
  for (let y = 0; y < canvas.height; y++) {
    const row = [];
    for (let x = 0; x < canvas.width; x++) {
      const p = (y * canvas.width + x) * 4;
      row.push(data[p] << 16 | data[p + 1] << 8 | data[p + 2]);
    }
    rows.push(row);
  }
  const open = dialog.open;
  dialog.dispatchEvent(new Event("cancel", { cancelable: true }));
  window.sceneResult = { rows, open, gone: !document.querySelector("dialog.pixmura-dialog") };
} catch (e) {
  window.sceneResult = { failure: String(e && e.stack || e) };
}
</script>
""".replace("FONT", FONT)


def main():
    module, program = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not browser_differential.chromium():
        print("skipped: no chromium on PATH (PIXMURA_CHROMIUM names one)")
        return browser_differential.SKIP
    if not os.path.isfile(program) or not os.path.isfile(FONT):
        print(f"skipped: needs the Linux program ({program}) and Debian's dialog font ({FONT})")
        return browser_differential.SKIP
    with tempfile.TemporaryDirectory() as work:
        environment = dict(os.environ, PIXMURA_REGISTRY=os.path.join(work, "registry"))
        subprocess.run([program, "about", "--out", "about.bmp"], cwd=work, env=environment, check=True,
                       capture_output=True)
        expected = browser_differential.wine_host.read_bmp(os.path.join(work, "about.bmp"))
        os.symlink(module, os.path.join(work, "pixmura"))
        os.symlink(FONT, os.path.join(work, "font.ttf"))
        with open(os.path.join(work, "scene.html"), "w", encoding="utf-8") as file:
            file.write(PAGE)
        result = browser_differential.run_in_browser(work)
    if "failure" in result:
        print("FAIL: the page failed:", result["failure"])
        return 1
    problems = []
    if result["rows"] != expected:
        problems.append("the dialog's canvas differs from the Linux host's About box")
    if not result["open"] or not result["gone"]:
        problems.append(f"the dialog element: open {result['open']}, gone after closing {result['gone']}")
    for problem in problems:
        print("FAIL:", problem)
    print(f"the About box, {len(expected[0])} x {len(expected)}: "
          f"{'as on Linux, and closed by the page' if not problems else 'differences'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
