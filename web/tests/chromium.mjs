// Headless Chromium driven over the DevTools protocol on --remote-debugging-pipe (fd 3 in,
// fd 4 out, NUL-separated JSON).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Page } from "./browser.mjs";

export class Browser {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), "crossing-chromium-"));
    const child = spawn("chromium", [
      "--headless=new", "--remote-debugging-pipe", "--no-first-run", "--no-default-browser-check",
      "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-sandbox", `--user-data-dir=${profile}`, "about:blank",
    ], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    child.stderr.on("data", () => {});
    const browser = new Browser(child, profile);
    await browser.send("Target.setDiscoverTargets", { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.name = "chromium";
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
    const page = new ChromiumPage(this, sessionId, targetId);
    this.listeners.push((message) => { if (message.sessionId === sessionId) page.onEvent(message); });
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Network.enable");
    // A file input's picker never opens: the test is told, and hands the page its files.
    await page.send("Page.setInterceptFileChooserDialog", { enabled: true });
    await page.resize(device);
    return page;
  }

  // Downloads go to the folder, under the names the page gives them.
  downloadInto(folder) {
    return this.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
  }

  async close() {
    const exited = new Promise((resolve) => this.child.once("exit", resolve));
    // Asked to close, the browser ends its helper processes and stops writing its profile.
    this.child.stdio[3].on("error", () => {});
    this.send("Browser.close").catch(() => {});
    const late = setTimeout(() => this.child.kill(), 5000);
    await exited;
    clearTimeout(late);
    removeProfile(this.profile);
  }
}

// A profile left behind is litter in the temporary folder, not a failed test.
export function removeProfile(profile) {
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (error) {
    console.log(`note: could not remove the browser's profile ${profile}: ${error.code}`);
  }
}

class ChromiumPage extends Page {
  constructor(browser, sessionId, targetId) {
    super();
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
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
    if (method === "Page.fileChooserOpened") {
      this.chooser({ choose: (files) => this.send("DOM.setFileInputFiles",
                                                  { files, backendNodeId: params.backendNodeId }) });
    }
  }

  async resize({ width, height, scale = 1, mobile = false, insets = null }) {
    this.device = { width, height, scale, mobile, insets };
    await this.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile });
    if (insets) await this.send("Emulation.setSafeAreaInsetsOverride", { insets });
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: mobile, maxTouchPoints: 5 });
  }

  preload(source) { return this.send("Page.addScriptToEvaluateOnNewDocument", { source }); }

  navigate(url) { return this.send("Page.navigate", { url }); }

  reloadNow() { return this.send("Page.reload", { ignoreCache: false }); }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate",
                                                         { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    return result.value;
  }

  // The protocol compares the points with the last ones by id: new ones touch, missing ones lift.
  fingers(list) {
    const type = list.length === 0 ? "touchEnd"
      : list.some(({ id }) => !this.down.has(id)) ? "touchStart" : "touchMove";
    return this.send("Input.dispatchTouchEvent", {
      type, touchPoints: list.map(({ x, y, id }) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })) });
  }

  mouse(type, x, y) {
    const kinds = { move: "mouseMoved", down: "mousePressed", up: "mouseReleased" };
    return this.send("Input.dispatchMouseEvent", {
      type: kinds[type], x, y, ...(type !== "move" && { button: "left", clickCount: 1 }) });
  }

  keyEvent(type, key, code, keyCode) {
    return this.send("Input.dispatchKeyEvent", { type: type === "down" ? "keyDown" : "keyUp", key, code,
                                                 windowsVirtualKeyCode: keyCode });
  }

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  close() { return this.browser.send("Target.closeTarget", { targetId: this.targetId }); }
}
