// Idle CPU of korvan-demo.html at the main menu (scripts/web_idle_cpu.sh): real time, no fake
// clock. Prints the main thread's busy share from Chromium's metrics and the CPU time of every
// Chromium process (from /proc) over the measured span.
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const seconds = Number(process.argv[2] || 20);
const page_ = path.resolve(process.env.KORVAN_PAGE || "build/web/korvan-demo.html");

// CPU seconds (user + system) of a process and its descendants, from /proc.
function cpuSeconds(rootPid) {
  const ticks = 100;  // USER_HZ on Linux
  const children = new Map();
  const stats = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const parent = Number(fields[1]);
      stats.set(Number(entry), Number(fields[11]) + Number(fields[12]));
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  const walk = (pid) => {
    total += stats.get(pid) || 0;
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(rootPid);
  return total / ticks;
}

const server = await chromium.launchServer({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const browser = await chromium.connect(server.wsEndpoint());
const page = await browser.newPage();
await page.goto(pathToFileURL(page_).href + "#keys=power,wait:3s");
await page.waitForTimeout(5000);  // on, and at the main menu
const session = await page.context().newCDPSession(page);
await session.send("Performance.enable");
const metric = async (name) =>
  (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;
const browserPid = server.process().pid;
const task0 = await metric("TaskDuration");
const script0 = await metric("ScriptDuration");
const cpu0 = cpuSeconds(browserPid);
const wall0 = Date.now();
await page.waitForTimeout(seconds * 1000);
const wall = (Date.now() - wall0) / 1000;
const task = (await metric("TaskDuration")) - task0;
const script = (await metric("ScriptDuration")) - script0;
const cpu = cpuSeconds(browserPid) - cpu0;
console.log(`main menu, ${wall.toFixed(1)} s: page main thread busy ${(100 * task / wall).toFixed(2)} % ` +
            `(script ${(100 * script / wall).toFixed(2)} %), all Chromium processes ` +
            `${(100 * cpu / wall).toFixed(2)} % of one core`);
await browser.close();
await server.close();
