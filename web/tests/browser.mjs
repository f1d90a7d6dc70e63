// Headless Chromium driven over the DevTools protocol on --remote-debugging-pipe (fd 3 in,
// fd 4 out, NUL-separated JSON), and a static server for the built page. No npm packages.
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                 ".data": "application/octet-stream", ".png": "image/png" };

// Serves a folder on 127.0.0.1 on a free port; answers { url, close }.
export async function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^\/+/, "");
    const file = join(folder, path || "index.html");
    try {
      if (!file.startsWith(folder) || !statSync(file).isFile()) throw new Error("not a file");
      response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream" });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export class Browser {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), "crossing-chromium-"));
    const child = spawn("chromium", [
      "--headless=new", "--remote-debugging-pipe", "--no-first-run", "--no-default-browser-check",
      "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
      "--no-sandbox", `--user-data-dir=${profile}`, "about:blank",
    ], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    child.stderr.on("data", () => {});
    const browser = new Browser(child, profile);
    await browser.send("Target.setDiscoverTargets", { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffer = "";
    child.stdio[4].on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(message.error.message));
          else resolve(message.result);
        } else {
          for (const listen of this.listeners) listen(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  // A new tab sized like the device: { width, height, scale, mobile } (mobile: touch input).
  async newPage(device) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    this.listeners.push((message) => { if (message.sessionId === sessionId) page.onEvent(message); });
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Network.enable");
    await page.resize(device);
    return page;
  }

  async close() {
    const exited = new Promise((resolve) => this.child.once("exit", resolve));
    // Asked to close, the browser ends its helper processes and stops writing its profile.
    this.child.stdio[3].on("error", () => {});
    this.send("Browser.close").catch(() => {});
    const late = setTimeout(() => this.child.kill(), 5000);
    await exited;
    clearTimeout(late);
    // A profile left behind is litter in the temporary folder, not a failed test.
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.log(`note: could not remove the browser's profile ${this.profile}: ${error.code}`);
    }
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.errors = [];
    this.requests = [];
    this.messages = [];
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  onEvent({ method, params }) {
    if (method === "Runtime.exceptionThrown") this.errors.push(params.exceptionDetails.exception?.description ||
                                                               params.exceptionDetails.text);
    if (method === "Runtime.consoleAPICalled") {
      const text = params.args.map((a) => a.value ?? a.description ?? "").join(" ");
      this.messages.push(text);
      if (params.type === "error") this.errors.push(text);
    }
    if (method === "Network.requestWillBeSent") this.requests.push(params.request.url);
  }

  async resize({ width, height, scale = 1, mobile = false }) {
    this.device = { width, height, scale, mobile };
    await this.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile });
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: mobile, maxTouchPoints: 5 });
  }

  async open(url) {
    await this.send("Page.navigate", { url });
    await this.until("typeof Module === 'object' && Module.calledRun === true", 20000);
  }

  async reload() {
    await this.send("Page.reload", { ignoreCache: false });
    await new Promise((resolve) => setTimeout(resolve, 300));
    await this.until("typeof Module === 'object' && Module.calledRun === true", 20000);
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate",
                                                         { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    return result.value;
  }

  // The console line's answer, each printed line parsed as JSON where it is JSON.
  async console(line) {
    const text = await this.evaluate(`crossingConsole(${JSON.stringify(line)})`);
    return text.split("\n").filter(Boolean).map((l) => { try { return JSON.parse(l); } catch { return l; } });
  }

  async until(expression, timeout = 10000) {
    const start = Date.now();
    while (Date.now() - start < timeout) {
      if (await this.evaluate(`!!(${expression})`)) return;
      await sleep(50);
    }
    throw new Error(`timed out waiting for ${expression}`);
  }

  // Real frames drawn by the page, not game time.
  frames(count) {
    return this.evaluate(`new Promise((done) => { let n = ${count};
      const step = () => (--n <= 0 ? done(true) : requestAnimationFrame(step)); requestAnimationFrame(step); })`);
  }

  // Points in CSS pixels; each finger is { x, y, id }.
  touch(type, fingers) {
    return this.send("Input.dispatchTouchEvent", {
      type, touchPoints: fingers.map(({ x, y, id }) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })) });
  }

  async tap(x, y) {
    await this.touch("touchStart", [{ x, y, id: 1 }]);
    await this.frames(3);
    await this.touch("touchEnd", []);
    await this.frames(3);
  }

  async click(x, y) {
    // A pointer comes to a button before it presses it.
    await this.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    await this.frames(2);
    await this.send("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", clickCount: 1 });
    await this.frames(3);
    await this.send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", clickCount: 1 });
    await this.frames(3);
  }

  async key(key, code, keyCode) {
    await this.send("Input.dispatchKeyEvent", { type: "keyDown", key, code, windowsVirtualKeyCode: keyCode });
    await this.frames(3);
    await this.send("Input.dispatchKeyEvent", { type: "keyUp", key, code, windowsVirtualKeyCode: keyCode });
    await this.frames(3);
  }

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }
}

export function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }
