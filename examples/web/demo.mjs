// The demo scene of `pixmura demo`, live: sprites moving over a painted form in
// number order and in time order, then a conversion with a progress bar.
import { Pixmura } from "../../dist/web/pixmura-web/pixmura.js";

const caption = document.getElementById("caption");
const progress = document.getElementById("progress");
const pictures = ["background.bmp", "red_tile.bmp", "blue_tile.bmp", "ball.bmp", "ball.msk",
  "star.bmp", "star.msk", "ship.bmp"];
await Promise.all(pictures.map((name) => Pixmura.putFile(name, `../${name}`)));

const form = await Pixmura.Form(320, 200, 0, document.getElementById("form"));
const px = await Pixmura.create(form);
const frame = () => new Promise(requestAnimationFrame);
const say = (text) => { caption.textContent = text; };

form.PaintPicture("background.bmp", 0, 0);
px.LoadBitmap(1, "red_tile.bmp");
px.LoadBitmap(2, "blue_tile.bmp");
px.LoadSprite(1, "ball.bmp");
px.LoadSprite(2, "star.bmp", "star.msk");

// Two sprites circle over two bitmaps; each show saves and restores its background.
async function circle(seconds) {
  const start = performance.now();
  for (let t = 0; t < seconds * 1000; t = performance.now() - start) {
    const a = t / 700;
    px.ShowSprite(1, Math.round(140 + 90 * Math.cos(a)), Math.round(80 + 50 * Math.sin(a)));
    px.ShowSprite(2, Math.round(140 + 70 * Math.cos(-a * 1.3)), Math.round(80 + 40 * Math.sin(-a * 1.3)));
    await frame();
  }
}

px.SpriteOrder = Pixmura.OrderConstants.ocOrderByNumber;
px.ShowBitmap(1, 110, 70);
px.ShowBitmap(2, 150, 90);
say("number order: bitmap 1 above bitmap 2, sprite 1 above sprite 2, every sprite above every bitmap");
await circle(4);
for (const n of [1, 2]) px.RemoveSprite(n);
for (const n of [2, 1]) px.RemoveBitmap(n);

px.SpriteOrder = Pixmura.OrderConstants.ocOrderByTime;
px.ShowBitmap(1, 110, 70);
px.ShowBitmap(2, 150, 90);
say("time order: whatever was shown last lies on top");
await circle(4);

say("ConvertToSprite: the ship's white ground becomes transparent");
px.addEventListener("Progress", (e) => { progress.value = e.detail.Pct; });
// The bar moves during the conversion: each Progress is followed by a turn of the page.
const { TransperentRGB } = await px.ConvertToSprite("ship.bmp", "ship_sprite.bmp");
px.LoadSprite(3, "ship_sprite.bmp");
px.ShowSprite(3, 190, 120);
say(`a converted sprite (transparent colour ${TransperentRGB.toString(16).padStart(6, "0")}), shown in time order`);
await circle(3);
document.body.dataset.done = "yes";
