// The message pump under node: a conversion with Progress events gives the
// event loop turns (timers run during it), the calls the page makes meanwhile
// run whole and do not disturb it, and its outcome is that of a conversion
// that took no turns.
//   node yielding_test.mjs BUILT_FOLDER
import assert from "node:assert/strict";
import { test } from "node:test";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { bmp } from "./bmp.mjs";

const { Pixmura, PixmuraError } = await import(pathToFileURL(join(process.argv[2], "pixmura.js")).href);

// A white ground with a blue square and a red line: every row holds two colours.
const size = 160;
const rows = Array.from({ length: size }, (_, y) => Array.from({ length: size }, (_, x) => {
  if (x === y) return 0xff0000;
  return x > 40 && x < 120 && y > 40 && y < 120 ? 0x0000ff : 0xffffff;
}));
await Pixmura.putFile("/pictures/ground.bmp", bmp(rows));

async function control() {
  return Pixmura.create(await Pixmura.Form(8, 8, 0));
}

function progressOf(px) {
  const seen = [];
  px.addEventListener("Progress", (e) => seen.push(e.detail.Pct));
  return seen;
}

const bytes = async (path) => Buffer.from(await Pixmura.readFile(path));

test("a timer set before a conversion runs while the conversion reports progress", async () => {
  const px = await control();
  const seen = progressOf(px);
  let seenByTimer;
  setTimeout(() => { seenByTimer = seen.slice(); }, 0);
  const converting = px.ConvertToSprite("/pictures/ground.bmp", "/pictures/timer.bmp");
  assert.ok(converting instanceof Promise);
  assert.deepEqual(await converting, { TransperentRGB: 0xffffff });
  assert.ok(seenByTimer.length > 0 && seenByTimer.length < seen.length,
    `the timer saw ${seenByTimer?.length} of ${seen.length} Progress events`);
  assert.equal(seen.at(-1), 100);
});

test("calls made while a conversion waits for its turn run whole and leave it its own arguments", async () => {
  const first = await control();
  const second = await control();
  const seen = progressOf(first);
  let during;
  setTimeout(() => {
    const form = second.form;
    second.LoadBitmap(1, "/pictures/ground.bmp");
    second.ShowBitmap(1, -36, -41);
    during = {
      at: seen.length,
      pixels: [form.Point(0, 0), form.Point(5, 0), form.Point(6, 0), form.Point(5, 1)],
      conversion: second.ConvertToSprite("/pictures/ground.bmp", "/pictures/inner.bmp", 0xff0000, false),
    };
  }, 0);
  const outer = await first.ConvertToSprite("/pictures/ground.bmp", "/pictures/outer.bmp");
  assert.ok(during.at > 0 && during.at < seen.length, `the page's calls came after ${during.at} events`);
  // The ground white, the line red, the square blue (red in the low byte).
  assert.deepEqual(during.pixels, [0xffffff, 0x0000ff, 0xff0000, 0xff0000]);
  // The waiting conversion takes its transparent colour from the picture, the other was given blue.
  assert.deepEqual(outer, { TransperentRGB: 0xffffff });
  assert.deepEqual(await during.conversion, { TransperentRGB: 0xff0000 });
  assert.notDeepEqual(await bytes("/pictures/inner.msk"), await bytes("/pictures/outer.msk"));
});

test("a conversion that fails after its turns rejects with the control's error", async () => {
  const px = await control();
  const seen = progressOf(px);
  await assert.rejects(px.ConvertToSprite("/pictures/ground.bmp", "/no/such/folder/sprite.bmp"),
    (e) => e instanceof PixmuraError && e.number === 76 && e.description === "Path not found");
  assert.ok(seen.length > 0, "Progress came before the failure");
  assert.deepEqual(await px.ConvertToSprite("/pictures/ground.bmp", "/pictures/after.bmp"), { TransperentRGB: 0xffffff });
});

test("a conversion started in a Progress handler runs whole inside it", async () => {
  const outer = await control();
  const inner = await control();
  let nested;
  outer.addEventListener("Progress", () => {
    nested ??= inner.ConvertToSprite("/pictures/ground.bmp", "/pictures/nested.bmp");
  });
  await outer.ConvertToSprite("/pictures/ground.bmp", "/pictures/outer2.bmp");
  assert.deepEqual(await nested, { TransperentRGB: 0xffffff });
  assert.deepEqual(await bytes("/pictures/nested.bmp"), await bytes("/pictures/outer2.bmp"));
});

test("DoEvents lets callbacks the page queued run before it settles; the other members stay synchronous", async () => {
  const px = await control();
  let ran = false;
  setImmediate(() => { ran = true; });
  const pumping = Pixmura.DoEvents();
  assert.equal(ran, false);
  await pumping;
  assert.equal(ran, true);
  assert.equal(px.LoadBitmap(1, "/pictures/ground.bmp"), undefined);
  assert.equal(typeof px.SpriteOrder, "number");
});
