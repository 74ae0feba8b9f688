#!/usr/bin/env python3
"""A conversion in headless Chromium whose Progress handler draws a progress
bar on a canvas of the page: animation frames run during the conversion, and
the bar each one reads is exactly the one the handler last drew, part filled.

    browser_yielding.py MODULE_FOLDER"""
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser_differential  # noqa: E402  (the server and the browser run)

EXAMPLES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "examples")
WIDTH = 100
FILLED, EMPTY = 0xFF0000, 0x0000FF
PAGE = """<!doctype html>
<meta charset="utf-8"><title>progress</title>
<canvas id="bar" width="WIDTH" height="1"></canvas>
<script type="module">
import { Pixmura } from "./pixmura/pixmura.js";
try {
  await Pixmura.putFile("ground.bmp", "./examples/background.bmp");
  const px = await Pixmura.create(await Pixmura.Form(8, 8, 0));
  const bar = document.getElementById("bar").getContext("2d", { willReadFrequently: true });
  let drawn = null;
  const draw = (pct) => {
    bar.fillStyle = "#0000ff";
    bar.fillRect(0, 0, WIDTH, 1);
    bar.fillStyle = "#ff0000";
    bar.fillRect(0, 0, pct * WIDTH / 100, 1);
    drawn = pct;
  };
  draw(0);
  px.addEventListener("Progress", (e) => {
    draw(e.detail.Pct);
    // A handler with work of its own: the conversion lasts many frames.
    for (const until = performance.now() + 2; performance.now() < until;);
  });
  const frames = [];
  let converting = true;
  const look = () => {
    if (!converting) return;
    const data = bar.getImageData(0, 0, WIDTH, 1).data;
    const row = [];
    for (let p = 0; p < data.length; p += 4) row.push(data[p] << 16 | data[p + 1] << 8 | data[p + 2]);
    frames.push({ drawn, row });
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
  const result = await px.ConvertToSprite("ground.bmp", "ground_sprite.bmp");
  converting = false;
  window.sceneResult = { frames, result, last: drawn };
} catch (e) {
  window.sceneResult = { failure: String(e && e.stack || e) };
}
</script>
""".replace("WIDTH", str(WIDTH))


def expected_bar(pct):
    filled = pct * WIDTH // 100
    return [FILLED] * filled + [EMPTY] * (WIDTH - filled)


def main():
    module_folder = sys.argv[1]
    if not browser_differential.chromium():
        print("skipped: no chromium on PATH (PIXMURA_CHROMIUM names one)")
        return browser_differential.SKIP
    with tempfile.TemporaryDirectory() as page:
        os.symlink(os.path.abspath(module_folder), os.path.join(page, "pixmura"))
        os.symlink(EXAMPLES, os.path.join(page, "examples"))
        with open(os.path.join(page, "scene.html"), "w", encoding="utf-8") as file:
            file.write(PAGE)
        result = browser_differential.run_in_browser(page)
    if "failure" in result:
        raise SystemExit(f"the page failed: {result['failure']}")
    problems = []
    frames = [f for f in result["frames"] if f["drawn"] is not None]
    midway = [f for f in frames if 0 < f["drawn"] < 100]
    if not midway:
        problems.append(f"no animation frame ran between the first and the last Progress: {json.dumps(frames)}")
    for frame in frames:
        if frame["row"] != expected_bar(frame["drawn"]):
            problems.append(f"at {frame['drawn']}% the frame read {frame['row']}")
    if result["last"] != 100 or not isinstance(result["result"].get("TransperentRGB"), int):
        problems.append(f"the conversion ended at {result['last']}% with {result['result']}")
    for problem in problems:
        print("FAIL:", problem)
    print(f"{len(midway)} animation frames during the conversion, each showing the bar as last drawn")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
