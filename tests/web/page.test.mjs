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

import { decodePng } from "./browser_png.mjs";

const PAGE = path.resolve(process.env.KORVAN_PAGE || "build/web/korvan-demo.html");
const CLI = path.resolve(process.env.KORVAN_CLI || "build/default/app/cli/korvan-cli");
const CHROMIUM = process.env.KORVAN_CHROMIUM || "/usr/bin/chromium";
// The PC's clock of every run, for korvan-cli's --clock and the page's paused clock alike.
const CLOCK = "2026-03-14 09:26:53";
const CLOCK_DATE = new Date(2026, 2, 14, 9, 26, 53);
const PAGE_URL = pathToFileURL(PAGE).href;
// The page for a web server, with korvan.wasm beside it.
const SITE = path.resolve(process.env.KORVAN_SITE || path.join(path.dirname(PAGE), "site"));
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

// A fresh page on a clock paused at CLOCK; every console error and page error is kept. init runs
// in the page before its scripts, after the clock is installed.
async function openPage(url, { language = "en-US", viewport = undefined, init = undefined,
                               started = true } = {}) {
  const context = await browser.newContext({ locale: language, acceptDownloads: true,
                                             ...(viewport ? { viewport } : {}) });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("dialog", (d) => d.accept());
  await page.clock.install({ time: new Date(CLOCK_DATE.getTime() - 1000) });
  await page.clock.pauseAt(CLOCK_DATE);
  if (init) await page.addInitScript(init);
  await page.goto(url);
  if (started) await page.waitForFunction(() => window.korvan !== undefined);
  return { page, problems, close: () => context.close() };
}

// korvan-cli's picture at the end of a key script. The script starts 100 ms into the run, after
// the clock is set; so does a link in the page, whose start sets the clock without waiting: the
// link's keys start at once, and the instrument's time stays 100 ms ahead of the page's.
function cliShot(name, script, extra = []) {
  const keys = path.join(work, name + ".keys");
  const shot = path.join(work, name + ".png");
  fs.writeFileSync(keys, script);
  execFileSync(CLI, ["--clock", CLOCK, "--locale", "en", "--script", keys, "--shot", shot, ...extra]);
  return fs.readFileSync(shot);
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
async function untilText(page, selector, pattern, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const text = await page.textContent(selector);
    if (pattern.test(text)) return;
    assert.ok(Date.now() < deadline, `${selector} still says "${text}", not ${pattern}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}
const untilStatus = (page, pattern) => untilText(page, "#status", pattern);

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
    // The single file carries the program packed: fewer bytes of page than of program.
    const program = fs.statSync(path.join(SITE, "korvan.wasm")).size;
    assert.ok(fs.statSync(PAGE).size < program, `${fs.statSync(PAGE).size} bytes of page for ${program} of program`);
    const { page, problems, close } = await openPage(PAGE_URL);
    await page.clock.runFor(1000);
    assert.match(await page.textContent("#status"), /^Off/);
    const dark = await canvasPixels(page);
    assert.ok(dark.every((v, i) => i % 4 === 3 || v === 0), "the display is dark while off");
    await page.click('[data-key="0"]');  // the red key
    await page.clock.runFor(3300);
    assert.match(await page.textContent("#status"), /^On/);
    // The same moment in korvan-cli: power at 1100 ms of the instrument's time, 3300 ms later.
    await assertSameAsCli(page, cliShot("power", 'wait 1s\npower\nwait 3s\nexpect-current "CABLE PARAMETER TESTS"\n'));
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
    await page.clock.runFor(3300);  // the link: power at once, then 300 ms and 3 s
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

  it("runs from a web server with korvan.wasm beside the page, the display as korvan-cli's", async () => {
    const html = fs.readFileSync(path.join(SITE, "korvan-demo.html"));
    const wasm = fs.readFileSync(path.join(SITE, "korvan.wasm"));
    assert.ok(html.length < wasm.length / 4, `${html.length} bytes of page for ${wasm.length} of program`);
    assert.ok(!html.includes('id="korvan-wasm"'), "the served page carries no program inside");
    // A server that says what WebAssembly is (compiled while it streams in), and one that does not
    // (compiled once downloaded).
    for (const wasmType of ["application/wasm", "application/octet-stream"]) {
      const requested = [];
      const files = { "/korvan-demo.html": [html, "text/html; charset=utf-8"], "/korvan.wasm": [wasm, wasmType] };
      const server = http.createServer((request, response) => {
        const name = new URL(request.url, "http://localhost").pathname;
        requested.push(name);
        if (!files[name]) {
          response.writeHead(name === "/favicon.ico" ? 204 : 404);  // the browser asks for an icon
          return response.end();
        }
        response.writeHead(200, { "content-type": files[name][1] });
        response.end(files[name][0]);
      });
      await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
      try {
        const url = `http://127.0.0.1:${server.address().port}/korvan-demo.html#keys=power,wait:3s`;
        const { page, problems, close } = await openPage(url);
        await page.clock.runFor(3300);
        await assertSameAsCli(page, cliShot("site", "power\nwait 3s\n"));
        assert.ok(requested.includes("/korvan.wasm"), requested.join(" "));
        assert.deepEqual(problems, [], wasmType);
        await close();
      } finally {
        server.close();
        server.closeAllConnections();
      }
    }
  });

  it("says to open the single file when the server's page is opened from disk", async () => {
    const { page, problems, close } = await openPage(pathToFileURL(path.join(SITE, "korvan-demo.html")).href,
                                                     { started: false });
    await untilText(page, "#status", /From disk, open the single file korvan-demo\.html/);
    assert.equal(await page.getAttribute('[data-zoom="1"]', "aria-pressed"), "true", "the panel has its size");
    // The browser's own words on the refused fetch, nothing else.
    assert.ok(problems.every((p) => /korvan\.wasm|net::ERR_FAILED/.test(p)), problems.join(" | "));
    await close();
  });

  it("wakes once a second at the main menu: no timer of its own beside the firmware's wait", async () => {
    // Every callback of the page's timers and animation frames is counted.
    const init = () => {
      window.timerCallbacks = 0;
      for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
        const original = window[name];
        window[name] = function (callback, ...rest) {
          const counted = typeof callback !== "function" ? callback : function (...args) {
            ++window.timerCallbacks;
            return callback.apply(this, args);
          };
          return original.call(this, counted, ...rest);
        };
      }
    };
    const { page, problems, close } = await openPage(PAGE_URL + "#keys=power,wait:3s", { init });
    await page.clock.runFor(5000);
    const before = await page.evaluate(() => window.timerCallbacks);
    const shown = await canvasPixels(page);
    await page.clock.runFor(10000);
    const woken = (await page.evaluate(() => window.timerCallbacks)) - before;
    assert.ok(woken >= 1 && woken <= 10, `${woken} timer callbacks in 10 s at the main menu`);
    assert.ok(differingPixels(await canvasPixels(page), shown) > 0, "the clock went on");
    assert.match(await page.textContent("#screen-text"), /MAIN MENU/);
    assert.deepEqual(problems, []);
    await close();
  });

  it("copies a link to the screen that opens the same screen", async () => {
    const { page, problems, close } = await openPage(PAGE_URL + "#lang=de");
    await page.keyboard.press("F12");  // when a link's first key comes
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
    await again.page.clock.runFor(5700);  // to the same moment: the link's keys come at once
    assert.equal(differingPixels(await canvasPixels(again.page), shown), 0);
    assert.deepEqual([...problems, ...again.problems], []);
    await again.close();
  });

  it("opens a link's line: LOOP RESISTANCE reads the line's value, as korvan-cli on it", async () => {
    const keys = "power,wait:3s,enter,down,enter,wait:1s,start,wait:5s";
    const { page, problems, close } = await openPage(PAGE_URL + "#line=insulation-fault&keys=" + keys);
    await page.clock.runFor(10500);  // the link's keys at once: 5 × 300 ms and 9 s
    assert.equal(await page.inputValue("#line"), "insulation-fault");
    const script = "power\nwait 3s\nenter\ndown\nenter\nwait 1s\nstart\nwait 5s\nexpect \"106.3 \u03a9\"\n";
    await assertSameAsCli(page, cliShot("line", script, ["--line", "insulation-fault"]));
    await page.click("#copy-link");
    assert.match(await page.inputValue("#link"), /#lang=en-US&line=insulation-fault&keys=/);
    assert.deepEqual(problems, []);
    await close();
  });

  it("reveals an exercise's hidden line: the saved Murray distance against the fault, then the line", async () => {
    const plain = await openPage(PAGE_URL + "#line=insulation-fault");
    await plain.page.clock.runFor(1000);
    assert.equal(await plain.page.isHidden("#reveal"), true, "no Reveal on a preset line");
    assert.deepEqual(plain.problems, []);
    await plain.close();

    // Exercise 7 hides b-E 38.2 kΩ at 467 m of 1584 m: Murray with LENGTH 1584 entered, saved
    // under the name offered.
    const keys = "power,wait:3s,down,enter,enter,wait:1s,start,wait:10s,f3,type:1584,enter," +
                 "f1,wait:1s,enter,wait:3s";
    const { page, problems, close } = await openPage(PAGE_URL + "#line=exercise:7&keys=" + keys);
    await page.clock.runFor(1000);
    assert.equal(await page.inputValue("#line"), "exercise:7");
    assert.equal(await page.isVisible("#reveal"), true, "Reveal is offered for an exercise");
    assert.equal(await page.getAttribute("#reveal-dialog", "aria-labelledby"), "reveal-title");
    // Before anything is saved it says so.
    await page.click("#reveal");
    assert.equal(await page.evaluate(() => document.getElementById("reveal-dialog").open), true);
    assert.match(await page.textContent("#reveal-text"), /No fault-location result saved yet\./);
    await page.click("#reveal-close");
    assert.equal(await page.evaluate(() => document.getElementById("reveal-dialog").open), false);

    await page.clock.runFor(30000);  // the link's keys: about 19 s of waits and the key steps
    await page.click("#reveal");
    const text = await page.textContent("#reveal-text");
    assert.match(text, /^The hidden line of exercise:7:\n/);
    assert.match(text, /\nMurray: 46\d\.\d m, the fault at 467 m: error [-+]\d\.\d m \([-+]0\.\d\d % of the length\)\n/);
    assert.doesNotMatch(text, /No fault-location result saved yet/);
    assert.match(text, /\n\n# A virtual line[^]*length_m = 1584\n[^]*between = "b-E"\nohm = 38200\nat_m = 467\n/);
    // Esc closes the dialog and does not reach the instrument, which stays on its result.
    await page.keyboard.press("Escape");
    await page.clock.runFor(1000);
    assert.equal(await page.evaluate(() => document.getElementById("reveal-dialog").open), false);
    assert.match(await page.textContent("#screen-text"), /DTF/);
    assert.deepEqual(problems, []);
    await close();
  });

  it("measures a line file opened from the PC, as korvan-cli on the same file", async () => {
    const text = "length_m = 1500\n[voltage]\na_ac = 80\n";
    const file = path.join(work, "induced.toml");
    fs.writeFileSync(file, text);
    const { page, problems, close } = await openPage(PAGE_URL);
    await page.setInputFiles("#line-file", { name: "induced.toml", mimeType: "text/plain",
                                             buffer: Buffer.from(text) });
    await page.clock.runFor(100);
    assert.equal(await page.textContent("#note"), "Measuring the line of induced.toml.");
    assert.equal(await page.isHidden("#reveal"), true, "a line file is no exercise: no Reveal");
    await page.keyboard.press("F12");
    await page.clock.runFor(3300);
    await page.keyboard.press("Enter");
    await page.clock.runFor(300);
    await page.keyboard.press("Enter");
    await page.clock.runFor(2000);
    await assertSameAsCli(page, cliShot("line-file", "wait 100ms\npower\nwait 3s\nenter\nenter\nwait 1.7s\n" +
                                        "expect \"CAUTION:\"\n", ["--line", file]));
    await page.setInputFiles("#line-file", { name: "bad.toml", mimeType: "text/plain",
                                             buffer: Buffer.from("length_m = 0\n") });
    await page.clock.runFor(100);
    assert.equal(await page.textContent("#note"),
                 "bad.toml:1: length_m: the line's length in metres from 1 to 100000 expected");
    assert.deepEqual(problems, []);
    await close();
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
    assert.equal(await again.page.textContent("#status"), "Playing KORVANmv.dat \u2014 keys are ignored");
    const played = (await canvasPixels(again.page)).slice(320 * 9 * 4);
    assert.equal(differingPixels(played, recorded), 0, "the movie shows what was recorded");
    await again.page.click('[data-key="8"]');  // a user key does nothing while the movie plays
    await again.page.clock.runFor(200);
    assert.equal(differingPixels((await canvasPixels(again.page)).slice(320 * 9 * 4), recorded), 0);
    assert.deepEqual([...problems, ...again.problems], []);
    await again.close();
  });

  it("downloads the reports it puts on the USB stick", async () => {
    // USB STICK, CSV on, TEST RESULT: FROM KORVAN TO USB STICK (no results stored: a header).
    const { page, problems, close } = await openPage(
      PAGE_URL + "#keys=power,wait:3s,down,down,down,down,enter,f4,wait:1s");
    await page.clock.runFor(6000);
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.keyboard.press("Enter")]);
    assert.match(download.suggestedFilename(), /^KORVAN-20260314-\d{6}\.csv$/);
    assert.equal(fs.readFileSync(await download.path(), "utf8"),
                 "Name,Mode,Date and time,Operator,Notes\r\n");
    assert.deepEqual(problems, []);
    await close();
  });

  it("lists the setup files put on the stick as korvan-cli lists its folder's", async () => {
    // A setup file as korvan-cli writes it, on the page's stick and in korvan-cli's folder.
    const stick = path.join(work, "stick");
    const setup = "20260314-092711_01_G.setup";
    const entries = ["268 0047 0000 0000 0000 0000 0000 0000 0000", "257 E66A 3147", "2 0004",
                     "123 007E", "127 6C41 3520 6D30 326D 0000 0000 0000 0000", "148 1388",
                     "151 07D0 0000", "153 0050", "155 03E8", "156 8000", "157 8000",
                     "159 0835 0000", "160 00A2", "1192 0366"];
    fs.mkdirSync(path.join(stick, "KORVAN", "SETUP"), { recursive: true });
    const body = "KORVAN-SETUP 1\n" + entries.join("\n") + "\nCRC32 00000000\n";
    fs.writeFileSync(path.join(stick, "KORVAN", "SETUP", setup), body);
    const keys = "power,wait:3s,down,down,down,down,enter,down,down,enter,wait:1s";
    const { page, problems, close } = await openPage(PAGE_URL + "#keys=" + keys);
    await page.setInputFiles("#setup-files", path.join(stick, "KORVAN", "SETUP", setup));
    await page.clock.runFor(7000);
    const cli = await decodePng(page, cliShot("setup-list",
      "power\nwait 3s\ndown\ndown\ndown\ndown\nenter\ndown\ndown\nenter\nwait 1s\n" +
      `expect-current "${setup}"\n`, ["--usb", stick]));
    // Below the status line (its clock runs on its own in each).
    const below = 320 * 9 * 4;
    assert.equal(differingPixels((await canvasPixels(page)).slice(below), cli.rgba.slice(below)), 0,
                 "the list differs from korvan-cli's");
    assert.deepEqual(problems, []);
    await close();
  });

  it("plays the built-in tour when no movie was picked", async () => {
    const { page, problems, close } = await openPage(PAGE_URL);
    const dark = await canvasPixels(page);
    await page.click("#play");
    await untilStatus(page, /^Playing/);
    await page.clock.runFor(8000);  // the tour switches the instrument on and opens the menu
    assert.equal(await page.textContent("#status"), "Playing the built-in tour \u2014 keys are ignored");
    const lit = await canvasPixels(page);
    assert.ok(differingPixels(lit, dark) > 320 * 240 / 2, "the tour lights the display");
    assert.deepEqual(problems, []);
    await close();
  });

  it("lets Tab and Shift+Tab move the focus past the panel, which still works the instrument", async () => {
    const { page, problems, close } = await openPage(PAGE_URL);
    await page.clock.runFor(100);
    // From the page's first control, Tab reaches a control after the panel.
    const stops = [];
    for (let i = 0; i < 25; ++i) {
      await page.keyboard.press("Tab");
      stops.push(await page.evaluate(() => {
        const a = document.activeElement;
        return a.id === "panel" ? "panel" : a.classList.contains("control") ? "control"
             : a.classList.contains("key") ? "key" : a.tagName;
      }));
      if (stops.at(-1) === "control") break;
    }
    assert.deepEqual(stops, ["panel", "control"], "Tab stops at the panel once, then the controls");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "panel");
    // The panel has the focus: the keyboard works the instrument.
    await page.keyboard.press("F12");
    await page.clock.runFor(3500);
    assert.match(await page.textContent("#status"), /^On/);
    // A control reached with Tab takes Enter itself: the 2x button, not the instrument's ENTER.
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.dataset.zoom), "2");
    await page.keyboard.press("Enter");
    await page.clock.runFor(500);
    assert.equal(await page.getAttribute('[data-zoom="2"]', "aria-pressed"), "true");
    assert.match(await page.textContent("#screen-text"), /MAIN MENU/);
    assert.deepEqual(problems, []);
    await close();
  });

  it("keeps the display's text in a visually hidden live region that follows the screen", async () => {
    const { page, problems, close } = await openPage(PAGE_URL);
    const region = page.locator("#screen-text");
    assert.equal(await region.getAttribute("aria-live"), "polite");
    const box = await region.boundingBox();
    assert.ok(box === null || (box.width <= 1 && box.height <= 1), "the region is not shown");
    await page.clock.runFor(200);
    assert.equal(await region.textContent(), "The display is dark.");
    await page.click('[data-key="0"]');
    await page.clock.runFor(3300);
    const menu = await region.evaluate((r) => [...r.children].map((p) => p.textContent));
    assert.ok(menu.includes("MAIN MENU"), menu.join(" | "));
    assert.ok(menu.includes("CABLE PARAMETER TESTS (selected)"), menu.join(" | "));
    assert.ok(!menu.some((line) => /\d\d:\d\d/.test(line)), "the clock is not read every second");
    const kept = await region.evaluateHandle((r) => [...r.children].find((p) => p.textContent === "MAIN MENU"));
    // DMM TESTS: the text of the submenu replaces the main menu's.
    await page.keyboard.press("ArrowDown");
    await page.clock.runFor(300);
    await page.keyboard.press("ArrowDown");
    await page.clock.runFor(300);
    const moved = await region.evaluate((r) => [...r.children].map((p) => p.textContent));
    assert.ok(moved.includes("DMM TESTS (selected)"), moved.join(" | "));
    assert.ok(await region.evaluate((r, p) => r.contains(p), kept), "unchanged lines stay, so only changes are read");
    await page.keyboard.press("Enter");
    await page.clock.runFor(1000);
    const submenu = await region.textContent();
    assert.match(submenu, /AC-DC VOLTAGE/);
    assert.doesNotMatch(submenu, /MAIN MENU/);
    assert.deepEqual(problems, []);
    await close();
  });

  it("fits the panel to the width of a phone", async () => {
    const { page, problems, close } = await openPage(PAGE_URL, { viewport: { width: 390, height: 844 } });
    await page.clock.runFor(100);
    assert.equal(await page.getAttribute('[data-zoom="fit"]', "aria-pressed"), "true");
    const fits = await page.evaluate(() => ({
      panel: document.getElementById("panel").getBoundingClientRect().right,
      page: document.documentElement.scrollWidth,
    }));
    assert.ok(fits.panel <= 390 && fits.page <= 390, JSON.stringify(fits));
    await page.click('[data-zoom="2"]');  // chosen, 2x overflows as asked
    assert.equal(await page.getAttribute('[data-zoom="fit"]', "aria-pressed"), "false");
    await page.click('[data-zoom="fit"]');
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 390));
    // The keys still work where they are drawn.
    await page.click('[data-key="0"]');
    await page.clock.runFor(3300);
    assert.match(await page.textContent("#status"), /^On/);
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
