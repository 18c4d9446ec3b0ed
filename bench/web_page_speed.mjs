// How fast korvan-demo.html comes up and how often it wakes at the main menu, in the system's
// Chromium (headless, real time: no fake clock). Each run opens the page on "#keys=power", in a
// fresh browser context, alternately the single file from file:// and the web server's folder
// (site/: the page and korvan.wasm beside it) from a local http server, and reports:
//  - lit menu: ms from navigation (performance.timeOrigin) to the first frame the page paints
//    that shows the main menu (below the status line it equals korvan-cli's main menu);
//  - wake-ups per second at the main menu: the page's own timer and animation-frame callbacks
//    (setTimeout, setInterval, requestAnimationFrame, counted by wrapping them before the page's
//    scripts run) over SECONDS of real time, starting 3 s after the menu is shown;
//  - the bytes fetched (the page, and korvan.wasm beside it where served over http);
//  - the page's main-thread task time (Chromium's TaskDuration) up to the lit menu, which the
//    other work on a shared machine disturbs less than the wall time.
//   node bench/web_page_speed.mjs [RUNS] [SECONDS]   (bench/web_page_speed.sh builds and runs it)
// KORVAN_PAGE (default build/web/korvan-demo.html), KORVAN_SITE (the folder served, default site/
// beside KORVAN_PAGE) and KORVAN_CLI (build/default/app/cli/korvan-cli) name what is measured;
// playwright-core comes from tests/web/node_modules.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import { decodePng } from "../tests/web/browser_png.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(path.join(root, "tests/web/package.json"));
const { chromium } = require("playwright-core");

const runs = Number(process.argv[2] || 6);
const seconds = Number(process.argv[3] || 10);
const PAGE = path.resolve(process.env.KORVAN_PAGE || path.join(root, "build/web/korvan-demo.html"));
const SITE = path.resolve(process.env.KORVAN_SITE || path.join(path.dirname(PAGE), "site"));
const CLI = path.resolve(process.env.KORVAN_CLI || path.join(root, "build/default/app/cli/korvan-cli"));
const STATUS_ROWS = 9;  // the status line (its clock differs between runs) is left out

// korvan-cli's main menu, switched on and settled.
const work = fs.mkdtempSync(path.join(os.tmpdir(), "korvan-page-speed-"));
fs.writeFileSync(path.join(work, "menu.keys"), "power\nwait 3s\n");
execFileSync(CLI, ["--locale", "en", "--script", path.join(work, "menu.keys"), "--shot",
                   path.join(work, "menu.png")]);
const menuPng = fs.readFileSync(path.join(work, "menu.png"));

// Runs in the page before its own scripts: counts the callbacks of the page's timers and
// animation frames, and notes the time and a digest of every picture put on a canvas.
function instrument(statusRows) {
  const counts = { timeout: 0, interval: 0, frame: 0 };
  const paints = [];
  window.__korvanBench = { counts, paints };
  const wrap = (name, kind) => {
    const original = window[name];
    window[name] = function (callback, ...rest) {
      if (typeof callback !== "function") return original.call(this, callback, ...rest);
      return original.call(this, function (...args) {
        ++counts[kind];
        return callback.apply(this, args);
      }, ...rest);
    };
  };
  wrap("setTimeout", "timeout");
  wrap("setInterval", "interval");
  wrap("requestAnimationFrame", "frame");
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const at = performance.now();
    let digest = 0;
    const data = image.data;
    for (let i = image.width * 4 * statusRows; i < data.length; i += 4)
      digest = (Math.imul(digest, 31) + (data[i] << 16 | data[i + 1] << 8 | data[i + 2])) | 0;
    paints.push({ at, digest });
    return put.call(this, image, ...rest);
  };
}

// The same digest of a PNG, decoded by the browser.
async function pngDigest(page, bytes) {
  const { width, rgba } = await decodePng(page, bytes);
  let digest = 0;
  for (let i = width * 4 * STATUS_ROWS; i < rgba.length; i += 4)
    digest = (Math.imul(digest, 31) + (rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2])) | 0;
  return digest;
}

// The page's folder over http, as a static web server serves it.
const types = { ".html": "text/html; charset=utf-8", ".wasm": "application/wasm",
                ".js": "text/javascript" };
const served = { bytes: 0 };
const server = http.createServer((request, response) => {
  const name = path.basename(decodeURIComponent(new URL(request.url, "http://x").pathname));
  const file = path.join(SITE, name);
  if (!fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404);
    return response.end();
  }
  const body = fs.readFileSync(file);
  served.bytes += body.length;
  response.writeHead(200, { "content-type": types[path.extname(name)] || "application/octet-stream",
                            "cache-control": "no-store" });
  response.end(body);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const httpUrl = `http://127.0.0.1:${server.address().port}/korvan-demo.html`;

const browser = await chromium.launch({ executablePath: process.env.KORVAN_CHROMIUM || "/usr/bin/chromium",
                                        args: ["--no-sandbox"] });
const blank = await browser.newPage();
const menuDigest = await pngDigest(blank, menuPng);
await blank.close();

const results = { "file://": [], "http": [] };
for (let run = 0; run < runs; ++run) {
  const how = run % 2 ? "http" : "file://";
  const url = (how === "http" ? httpUrl : pathToFileURL(PAGE).href) + "#keys=power";
  const context = await browser.newContext({ locale: "en-US" });
  const page = await context.newPage();
  await page.addInitScript(instrument, STATUS_ROWS);
  const session = await context.newCDPSession(page);
  await session.send("Performance.enable");
  served.bytes = 0;
  await page.goto(url);
  const deadline = Date.now() + 20000;
  let litAt = null;
  while (litAt === null && Date.now() < deadline) {
    litAt = await page.evaluate((digest) => {
      const hit = window.__korvanBench.paints.find((p) => p.digest === digest);
      return hit ? hit.at : null;
    }, menuDigest);
    if (litAt === null) await new Promise((resolve) => setTimeout(resolve, 50));
  }
  if (litAt === null) throw new Error(`${how}: no main menu within 20 s`);
  const metrics = (await session.send("Performance.getMetrics")).metrics;
  const busyMs = 1000 * metrics.find((m) => m.name === "TaskDuration").value;
  await page.waitForTimeout(3000);
  const before = await page.evaluate(() => ({ ...window.__korvanBench.counts }));
  await page.waitForTimeout(seconds * 1000);
  const after = await page.evaluate(() => ({ ...window.__korvanBench.counts }));
  const perSecond = {};
  for (const kind of Object.keys(after)) perSecond[kind] = (after[kind] - before[kind]) / seconds;
  const wakeups = Object.values(perSecond).reduce((a, b) => a + b, 0);
  const bytes = how === "http" ? served.bytes : fs.statSync(PAGE).size;
  results[how].push({ litAt, wakeups, bytes, busyMs });
  console.log(`${how.padEnd(7)} run ${run + 1}: lit menu ${litAt.toFixed(0).padStart(5)} ms ` +
              `(main thread busy ${busyMs.toFixed(0)} ms by then), ` +
              `${wakeups.toFixed(1)} wake-ups/s at the main menu (timeout ${perSecond.timeout}, ` +
              `interval ${perSecond.interval}, frame ${perSecond.frame}), ${bytes} bytes fetched`);
  await context.close();
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
for (const [how, list] of Object.entries(results)) {
  if (!list.length) continue;
  console.log(`${how.padEnd(7)} median of ${list.length}: lit menu ${median(list.map((r) => r.litAt)).toFixed(0)} ms ` +
              `(${Math.min(...list.map((r) => r.litAt)).toFixed(0)}-${Math.max(...list.map((r) => r.litAt)).toFixed(0)}), ` +
              `main thread busy ${median(list.map((r) => r.busyMs)).toFixed(0)} ms, ` +
              `${median(list.map((r) => r.wakeups)).toFixed(1)} wake-ups/s, ${list[0].bytes} bytes`);
}
await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
