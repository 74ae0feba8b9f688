// A control's events where the runtime has Event but no CustomEvent, as
// Debian 12's Node.js 18: each event still arrives as an Event with its
// arguments in detail.
//   node events_without_custom_event_test.mjs BUILT_FOLDER
import assert from "node:assert/strict";
import { test } from "node:test";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { bmp } from "./bmp.mjs";

delete globalThis.CustomEvent;
const { Pixmura } = await import(pathToFileURL(join(process.argv[2], "pixmura.js")).href);

test("Progress events arrive as Events with their percentages in detail", async () => {
  const rows = Array.from({ length: 4 }, (_, y) => Array.from({ length: 4 }, (_, x) => (x === y ? 0xff0000 : 0xffffff)));
  await Pixmura.putFile("/pictures/small.bmp", bmp(rows));
  const px = await Pixmura.create(await Pixmura.Form(8, 8, 0));
  const seen = [];
  px.addEventListener("Progress", (e) => {
    assert.ok(e instanceof Event);
    seen.push(e.detail.Pct);
  });
  assert.deepEqual(await px.ConvertToSprite("/pictures/small.bmp", "/pictures/small-sprite.bmp"),
    { TransperentRGB: 0xffffff });
  assert.ok(seen.length > 0);
  assert.equal(seen.at(-1), 100);
});
