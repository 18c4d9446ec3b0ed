// korvan-demo.html in the system's Chromium, driven by playwright-core on a paused clock, so the
// page runs exactly on the times the test gives and its display can be compared pixel by pixel
// with korvan-cli's pictures of the same keys.
//   node --test tests/web/page.test.mjs   with KORVAN_PAGE=build/web/korvan-demo.html and
//   KORVAN_CLI=build/default/app/cli/korvan-cli (scripts/web_test.sh sets both).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const PAGE = path.resolve(process.env.KORVAN_PAGE || "build/web/korvan-demo.html");
const CLI = path.resolve(process.env.KORVAN_CLI || "build/default/app/cli/korvan-cli");
const CHROMIUM = process.env.KORVAN_CHROMIUM || "/usr/bin/chromium";
// The PC's clock of every run, for korvan-cli's --clock and the page's paused clock alike.
const CLOCK = "2026-03-14 09:26:53";
const CLOCK_DATE = new Date(2026, 2, 14, 9, 26, 53);
const PAGE_URL = pathToFileURL(PAGE).href;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "korvan-web-"));

let browser;
before(async () => {
  for (const [what, file] of [["page", PAGE], ["korvan-cli", CLI], ["Chromium", CHROMIUM]])
    assert.ok(fs.existsSync(file), `${what} not found: ${file}`);
  browser = await chromium.launch({ executablePath: CHROMIUM, args: ["--no-sandbox"] });
});
after(async () => {
  await browser?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// A fresh page on a clock paused at CLOCK; every console error and page error is kept.
async function openPage(url, { language = "en-US" } = {}) {
  const context = await browser.newContext({ locale: language, acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("dialog", (d) => d.accept());
  await page.clock.install({ time: new Date(CLOCK_DATE.getTime() - 1000) });
  await page.clock.pauseAt(CLOCK_DATE);
  await page.goto(url);
  await page.waitForFunction(() => window.korvan !== undefined);
  return { page, problems, close: () => context.close() };
}

// korvan-cli's picture at the end of a key script (the script starts 100 ms into the run, after
// the clock is set, as a link does in the page).
function cliShot(name, script, extra = []) {
  const keys = path.join(work, name + ".keys");
  const shot = path.join(work, name + ".png");
  fs.writeFileSync(keys, script);
  execFileSync(CLI, ["--clock", CLOCK, "--locale", "en", "--script", keys, "--shot", shot, ...extra]);
  return fs.readFileSync(shot);
}

// The RGBA pixels of a PNG, decoded by the browser.
async function decodePng(page, bytes) {
  return page.evaluate(async (base64) => {
    const blob = await (await fetch("data:image/png;base64," + base64)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { width: bitmap.width, height: bitmap.height, rgba: Array.from(data) };
  }, Buffer.from(bytes).toString("base64"));
}

// The display as the page's "Save picture" button writes it.
async function savedPicture(page) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save")]);
  assert.equal(download.suggestedFilename(), "korvan-display.png");
  return fs.readFileSync(await download.path());
}

async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("display");
    return Array.from(canvas.getContext("2d").getImageData(0, 0, 320, 240).data);
  });
}

// Waits in real time, outside the page's paused clock, until the status line matches: what the page
// does asynchronously (reading a picked file) must be done before the test moves the clock on,
// or the clock would run ahead of it and the page would start late by however long the machine
// took.
async function untilStatus(page, pattern, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const text = await page.textContent("#status");
    if (pattern.test(text)) return;
    assert.ok(Date.now() < deadline, `the status line still says "${text}", not ${pattern}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

function differingPixels(a, b) {
  assert.equal(a.length, b.length);
  let count = 0;
  for (let i = 0; i < a.length; i += 4)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  return count;
}

async function assertSameAsCli(page, cliPng, scale = 1) {
  const web = await decodePng(page, await savedPicture(page));
  const cli = await decodePng(page, cliPng);
  assert.deepEqual([web.width, web.height], [320 * scale, 240 * scale]);
  assert.deepEqual([cli.width, cli.height], [web.width, web.height]);
  assert.equal(differingPixels(web.rgba, cli.rgba), 0, "pixels differ from korvan-cli's picture");
}

describe("korvan-demo.html", () => {
  it("loads without a console error, and a click on the power key shows the main menu", async () => {
    const { page, problems, close } = await openPage(PAGE_URL);
    await page.clock.runFor(1000);
    assert.match(await page.textContent("#status"), /^Off/);
    const dark = await canvasPixels(page);
    assert.ok(dark.every((v, i) => i % 4 === 3 || v === 0), "the display is dark while off");
    await page.click('[data-key="0"]');  // the red key
    await page.clock.runFor(3300);
    assert.match(await page.textContent("#status"), /^On/);
    // The same moment in korvan-cli: power at 1000 ms, 3300 ms later.
    await assertSameAsCli(page, cliShot("power", 'wait 900ms\npower\nwait 3s\nexpect-current "CABLE PARAMETER TESTS"\n'));
    assert.deepEqual(problems, []);
    await close();
  });

  it("plays a link's keys and takes the PC keyboard, also from a web server", async () => {
    const server = http.createServer((request, response) => {
      response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
      response.end(fs.readFileSync(PAGE));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const url = `http://127.0.0.1:${server.address().port}/korvan-demo.html#keys=power,wait:3s`;
    const { page, problems, close } = await openPage(url);
    await page.clock.runFor(3400);  // the link: power at 100 ms, then 300 ms and 3 s
    await page.keyboard.press("ArrowDown");
    await page.clock.runFor(300);
    await page.keyboard.press("Enter");
    await page.clock.runFor(500);
    await page.click('[data-zoom="2"]');
    await assertSameAsCli(page,
      cliShot("keyboard", "power\nwait 3s\ndown\nenter\nwait 200ms\n", ["--scale", "2"]), 2);
    const menu = await decodePng(page, cliShot("menu", "power\nwait 3s\n"));
    assert.ok(differingPixels(await canvasPixels(page), menu.rgba) > 1000, "Enter left the main menu");
    assert.deepEqual(problems, []);
    await close();
    server.close();
  });

  it("copies a link to the screen that opens the same screen", async () => {
    const { page, problems, close } = await openPage(PAGE_URL + "#lang=de");
    await page.clock.runFor(100);
    await page.keyboard.press("F12");
    await page.clock.runFor(3500);
    await page.keyboard.press("ArrowDown");
    await page.clock.runFor(1200);
    await page.keyboard.press("Enter");
    await page.clock.runFor(1000);
    await page.click("#copy-link");
    const link = await page.inputValue("#link");
    assert.equal(link, PAGE_URL + "#lang=de&keys=power,wait:3.2s,down,wait:0.9s,enter");
    const shown = await canvasPixels(page);
    await close();
    const again = await openPage(link);
    await again.page.clock.runFor(5800);  // to the same moment: the link's keys come at 100 ms on
    assert.equal(differingPixels(await canvasPixels(again.page), shown), 0);
    assert.deepEqual([...problems, ...again.problems], []);
    await again.close();
  });

  it("records a movie to a file and plays it back from the file", async () => {
    const { page, problems, close } = await openPage(PAGE_URL);
    await page.click("#record");
    await untilStatus(page, /^Recording/);
    await page.clock.runFor(200);
    await page.click('[data-key="0"]');
    await page.clock.runFor(3000);
    await page.keyboard.press("ArrowDown");
    await page.clock.runFor(1000);
    await page.keyboard.press("Enter");
    await page.clock.runFor(500);
    const recorded = (await canvasPixels(page)).slice(320 * 9 * 4);  // below the status line
    await page.clock.runFor(500);
    await page.keyboard.press("ArrowDown");
    await page.clock.runFor(500);
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#record")]);
    assert.equal(download.suggestedFilename(), "KORVANmv.dat");
    const movie = fs.readFileSync(await download.path());
    assert.equal(movie.length, 4 * 5);
    assert.deepEqual([0, 1, 2, 3].map((i) => movie[i * 5]), [0, 14, 12, 14]);  // power, down, enter, down
    assert.deepEqual([0, 1, 2, 3].map((i) => movie.readInt32LE(i * 5 + 1)), [4, 64, 84, 104]);
    await close();

    const again = await openPage(PAGE_URL);
    const moviePath = path.join(work, "KORVANmv.dat");
    fs.writeFileSync(moviePath, movie);
    await again.page.setInputFiles("#movie-file", moviePath);
    await untilStatus(again.page, /^Playing/);  // the file is read asynchronously
    await again.page.clock.runFor(4800);  // the Enter of the movie is 4200 ms in
    assert.match(await again.page.textContent("#status"), /^Playing/);
    const played = (await canvasPixels(again.page)).slice(320 * 9 * 4);
    assert.equal(differingPixels(played, recorded), 0, "the movie shows what was recorded");
    await again.page.click('[data-key="8"]');  // a user key does nothing while the movie plays
    await again.page.clock.runFor(200);
    assert.equal(differingPixels((await canvasPixels(again.page)).slice(320 * 9 * 4), recorded), 0);
    assert.deepEqual([...problems, ...again.problems], []);
    await again.close();
  });

  it("plays the built-in tour when no movie was picked", async () => {
    const { page, problems, close } = await openPage(PAGE_URL);
    const dark = await canvasPixels(page);
    await page.click("#play");
    await untilStatus(page, /^Playing/);
    await page.clock.runFor(8000);  // the tour switches the instrument on and opens the menu
    assert.match(await page.textContent("#status"), /^Playing/);
    const lit = await canvasPixels(page);
    assert.ok(differingPixels(lit, dark) > 320 * 240 / 2, "the tour lights the display");
    assert.deepEqual(problems, []);
    await close();
  });

  it("shows a lit main menu in a plain headless screenshot of a link", () => {
    const shot = path.join(work, "screenshot.png");
    execFileSync(CHROMIUM, ["--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                            "--window-size=800,560", "--virtual-time-budget=5000",
                            `--screenshot=${shot}`, PAGE_URL + "#keys=power,wait:3s"],
                 { stdio: "ignore" });
    assert.ok(fs.existsSync(shot), "Chromium wrote no screenshot");
    return (async () => {
      const blank = await browser.newPage();
      const picture = await decodePng(blank, fs.readFileSync(shot));
      // The display sits at (26, 56) in the page: 16 px margin, then 10, 40 inside the panel.
      let white = 0;
      for (let y = 56; y < 56 + 240; ++y)
        for (let x = 26; x < 26 + 320; ++x) {
          const i = (y * picture.width + x) * 4;
          if (picture.rgba[i] === 255 && picture.rgba[i + 1] === 255 && picture.rgba[i + 2] === 255) ++white;
        }
      assert.ok(white > 320 * 240 / 2, `the display is lit (${white} white pixels)`);
      await blank.close();
    })();
  });
});
