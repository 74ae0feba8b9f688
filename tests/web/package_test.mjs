// The npm package as a page's project takes it: packed from the web build,
// installed from its .tgz into a project of its own, imported by name; it
// draws, raises the control's errors, and its declarations name every member.
//   node package_test.mjs PACK_SCRIPT BUILT_FOLDER PACKAGE_JSON
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { bmp } from "./bmp.mjs";

const [pack, built, packageJson] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "pixmura-package-"));
try {
  const dist = join(work, "dist");
  execFileSync(pack, [built, packageJson, dist]);
  const tarball = readdirSync(dist).find((f) => f.endsWith(".tgz"));
  const project = join(work, "page");
  execFileSync("mkdir", ["-p", project]);
  writeFileSync(join(project, "package.json"), JSON.stringify({ name: "page", private: true, type: "module" }));
  execFileSync("npm", ["install", "--offline", "--no-audit", "--no-fund", "--silent", join(dist, tarball)],
    { cwd: project });
  writeFileSync(join(project, "tile.bmp"), bmp([[0x0000ff, 0x00ff00], [0xff0000, 0xffffff]]));
  writeFileSync(join(project, "check.mjs"), `
    import { Pixmura, PixmuraError } from "pixmura-web";
    import { readFileSync } from "node:fs";
    const form = await Pixmura.Form(4, 3, Pixmura.RGB(1, 2, 3));
    const px = await Pixmura.create(form);
    await Pixmura.putFile("tile.bmp", readFileSync("tile.bmp"));
    px.LoadBitmap(1, "tile.bmp");
    px.ShowBitmap(1, 1, 1);
    let error;
    try { px.ShowBitmap(7, 0, 0); } catch (e) { error = e; }
    console.log(JSON.stringify({ pixels: [form.Point(0, 0), form.Point(1, 1), form.Point(2, 1), form.Point(1, 2)],
      error: { isError: error instanceof PixmuraError && error instanceof Error, number: error.number,
               description: error.description, helpContext: error.helpContext,
               helpFile: error.helpFile.endsWith("/node_modules/pixmura-web/PixmuraHelp.hlp") } }));
  `);
  const out = JSON.parse(execFileSync("node", ["--no-experimental-fetch", "check.mjs"], { cwd: project }).toString());
  // COLORREFs: red in the low byte. The tile's first row is blue, green.
  assert.deepEqual(out.pixels, [0x030201, 0xff0000, 0x00ff00, 0x0000ff]);
  assert.deepEqual(out.error, { isError: true, number: 1001, description: "Bitmap Nr. 7 doesn't exist!",
    helpContext: 40, helpFile: true });

  const { Pixmura } = await import(pathToFileURL(join(project, "node_modules/pixmura-web/pixmura.js")).href);
  const declarations = readFileSync(join(project, "node_modules/pixmura-web/pixmura.d.ts"), "utf8");
  for (const member of (await Pixmura.interfaceDescription()).members)
    assert.match(declarations, new RegExp(`\\b${member.name}\\(`), member.name);
  console.log("the package installs, draws, raises the control's errors and declares every member");
} finally {
  rmSync(work, { recursive: true, force: true });
}
