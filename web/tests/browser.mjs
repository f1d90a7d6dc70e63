// What the tests do with a tab, the same in either browser engine; each engine's file sends
// the few commands underneath (chromium.mjs: DevTools protocol, firefox.mjs: WebDriver BiDi).
// Also the page's own server, started the way scripts/web starts it. No npm packages.
import { spawn } from "node:child_process";
import { createInterface } from "node:readline";

// scripts/web-server on a free port of 127.0.0.1; answers { url, stop }.
export async function serve(folder) {
  const child = spawn("python3", [new URL("../../scripts/web-server", import.meta.url).pathname,
                                  "--port", "0", folder], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    child.once("exit", (code) => reject(new Error(`the page's server stopped (${code})`)));
    createInterface({ input: child.stdout }).once("line", (line) => resolve(line.match(/http:\S+/)[0]));
  });
  child.removeAllListeners("exit");
  process.once("exit", () => child.kill());
  const stop = () => new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once("exit", resolve);
    child.kill();
  });
  return { url, stop };
}

export async function launch(engine) {
  const { Browser } = await import(engine === "firefox" ? "./firefox.mjs" : "./chromium.mjs");
  return Browser.launch();
}

// A tab. Each engine supplies: resize(device), preload(source), navigate(url), reloadNow(),
// evaluate(expression), fingers(list), mouse(type, x, y), keyEvent(type, key, code, keyCode),
// screenshot(), close(); fills errors, requests and messages as the page runs, and calls
// chooser({ choose(paths) }) when the page opens a file picker. Its browser supplies
// downloadInto(folder).
export class Page {
  constructor() {
    this.errors = [];
    this.requests = [];
    this.messages = [];
    this.down = new Map();
    this.chooser = () => {};
  }

  // The next file picker the page opens, as { choose(paths) }: the picker itself never shows.
  nextFileChooser(timeout = 10000) {
    return new Promise((resolve, reject) => {
      const late = setTimeout(() => reject(new Error("the page opened no file picker")), timeout);
      this.chooser = (picker) => {
        clearTimeout(late);
        this.chooser = () => {};
        resolve(picker);
      };
    });
  }

  async open(url, { wait = true } = {}) {
    await this.navigate(url);
    if (wait) await this.started();
  }

  async reload() {
    await this.reloadNow();
    await sleep(300);
    await this.started();
  }

  started(timeout = 20000) { return this.until("typeof Module === 'object' && Module.calledRun === true", timeout); }

  // The console line's answer, each printed line parsed as JSON where it is JSON.
  async console(line) {
    const text = await this.evaluate(`crossingConsole(${JSON.stringify(line)})`);
    return text.split("\n").filter(Boolean).map((l) => { try { return JSON.parse(l); } catch { return l; } });
  }

  async until(expression, timeout = 10000) {
    const start = Date.now();
    while (Date.now() - start < timeout) {
      try {
        if (await this.evaluate(`!!(${expression})`)) return;
      } catch {
        // A page between two documents answers nothing yet.
      }
      await sleep(50);
    }
    throw new Error(`timed out waiting for ${expression}`);
  }

  // Real frames drawn by the page, not game time.
  frames(count) {
    return this.evaluate(`new Promise((done) => { let n = ${count};
      const step = () => (--n <= 0 ? done(true) : requestAnimationFrame(step)); requestAnimationFrame(step); })`);
  }

  // The fingers on the screen now, in CSS pixels, each { x, y, id }; [] lifts them all.
  async touch(fingers) {
    await this.fingers(fingers);
    this.down = new Map(fingers.map((finger) => [finger.id, finger]));
  }

  async tap(x, y) {
    await this.touch([{ x, y, id: 1 }]);
    await this.frames(3);
    await this.touch([]);
    await this.frames(3);
  }

  async click(x, y) {
    // A pointer comes to a button before it presses it.
    await this.mouse("move", x, y);
    await this.frames(2);
    await this.mouse("down", x, y);
    await this.frames(3);
    await this.mouse("up", x, y);
    await this.frames(3);
  }

  async key(key, code, keyCode) {
    await this.keyEvent("down", key, code, keyCode);
    await this.frames(3);
    await this.keyEvent("up", key, code, keyCode);
    await this.frames(3);
  }
}

export function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }
