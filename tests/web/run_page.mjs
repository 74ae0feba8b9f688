// Opens a page in Debian's chromium, headless, through playwright-core, and
// prints what the page leaves in window.sceneResult as JSON.
//   node run_page.mjs CHROMIUM URL
import { chromium } from "playwright-core";

const [executablePath, url] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath,
  // The sandbox needs an ordinary user; as root chromium only starts without it.
  chromiumSandbox: process.getuid?.() !== 0,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});
try {
  const page = await browser.newPage();
  const messages = [];
  page.on("console", (m) => messages.push(m.text()));
  page.on("pageerror", (e) => messages.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => window.sceneResult !== undefined, null, { timeout: 60000 });
  const result = await page.evaluate(() => window.sceneResult);
  if (messages.length) result.console = messages;
  process.stdout.write(JSON.stringify(result));
} finally {
  await browser.close();
}
