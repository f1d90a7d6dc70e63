// Firefox (Debian's firefox-esr) driven over WebDriver BiDi, the protocol built into
// it, on a WebSocket of 127.0.0.1.
import { spawn } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Page } from "./browser.mjs";
import { removeProfile } from "./chromium.mjs";
import { WebSocketClient } from "./websocket.mjs";

// Touch events as on a touch screen, WebGL on the software renderer, a stand-in sound device
// (a test machine has none: sound would never start), and nothing of the
// browser's own that would reach beyond this machine.
const kPreferences = {
  "dom.w3c_touch_events.enabled": 1,
  "webgl.force-enabled": true,
  "media.cubeb.force_mock_context": true,
  "browser.shell.checkDefaultBrowser": false,
  "app.normandy.enabled": false,
  "app.update.disabledForTesting": true,
  "messaging-system.rsexperimentloader.enabled": false,
  "services.settings.server": "http://127.0.0.1:9/",
  "network.captive-portal-service.enabled": false,
  "network.connectivity-service.enabled": false,
  "network.dns.disablePrefetch": true,
  "network.prefetch-next": false,
  "browser.safebrowsing.update.enabled": false,
  "datareporting.policy.dataSubmissionEnabled": false,
  "toolkit.telemetry.enabled": false,
};

export class Browser {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), "crossing-firefox-"));
    writeFileSync(join(profile, "user.js"), Object.entries(kPreferences)
      .map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join(""));
    // Headless Firefox finds no GL driver for WebGL; on a virtual X display it draws with
    // Mesa's software renderer. Its own process group, so that closing ends the display too.
    const child = spawn("xvfb-run", ["-a", "-s", "-screen 0 1920x1080x24", "firefox-esr", "--no-remote",
                                     "--remote-debugging-port=0", "--profile", profile, "about:blank"],
                        { stdio: ["ignore", "ignore", "pipe"], detached: true });
    const address = await new Promise((resolve, reject) => {
      let text = "";
      child.once("exit", (code) => reject(new Error(`firefox-esr stopped (${code}) before it listened`)));
      child.stderr.on("data", (chunk) => {
        text += chunk;
        const found = text.match(/WebDriver BiDi listening on (ws:\S+)/);
        if (found) resolve(found[1]);
      });
    });
    child.removeAllListeners("exit");
    // A test run that is stopped takes its browser and display with it.
    process.once("exit", () => { try { process.kill(-child.pid); } catch { /* already gone */ } });
    const socket = await WebSocketClient.open(`${address}/session`);
    const browser = new Browser(child, profile, socket);
    // A file input's picker never opens: the test is told, and hands the page its files.
    await browser.send("session.new", { capabilities: { alwaysMatch: { unhandledPromptBehavior: { file: "dismiss" } } } });
    await browser.send("session.subscribe", { events: ["log.entryAdded", "network.beforeRequestSent",
                                                       "input.fileDialogOpened"] });
    return browser;
  }

  // Downloads go to the folder, under the names the page gives them.
  downloadInto(folder) {
    return this.send("browser.setDownloadBehavior",
                     { downloadBehavior: { type: "allowed", destinationFolder: folder } });
  }

  constructor(child, profile, socket) {
    this.name = "firefox";
    this.child = child;
    this.profile = profile;
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.pages = new Map();
    socket.onmessage = (text) => {
      const message = JSON.parse(text);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.type === "error") reject(new Error(`${message.error}: ${message.message}`));
        else resolve(message.result);
      } else if (message.type === "event") {
        const context = message.params.context ?? message.params.source?.context;
        this.pages.get(context)?.onEvent(message);
      }
    };
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  async newPage(device) {
    const { context } = await this.send("browsingContext.create", { type: "tab" });
    const page = new FirefoxPage(this, context);
    this.pages.set(context, page);
    await page.resize(device);
    return page;
  }

  async close() {
    const exited = new Promise((resolve) => this.child.once("exit", resolve));
    this.send("browser.close").catch(() => {});
    const late = setTimeout(() => process.kill(-this.child.pid), 5000);
    await exited;
    clearTimeout(late);
    this.socket.close();
    removeProfile(this.profile);
  }
}

class FirefoxPage extends Page {
  constructor(browser, context) {
    super();
    this.browser = browser;
    this.context = context;
  }

  send(method, params = {}) { return this.browser.send(method, { context: this.context, ...params }); }

  onEvent({ method, params }) {
    if (method === "log.entryAdded") {
      if (params.type === "console") this.messages.push(params.text);
      if (params.level === "error") this.errors.push(params.text);
    }
    if (method === "network.beforeRequestSent") this.requests.push(params.request.url);
    if (method === "input.fileDialogOpened") {
      this.chooser({ choose: (files) => this.send("input.setFiles", { element: params.element, files }) });
    }
  }

  // Firefox emulates no notch: a device's insets stay unset here.
  async resize({ width, height, scale = 1, mobile = false }) {
    this.device = { width, height, scale, mobile, insets: null };
    await this.send("browsingContext.setViewport", { viewport: { width, height }, devicePixelRatio: scale });
  }

  preload(source) {
    return this.browser.send("script.addPreloadScript", { functionDeclaration: `() => { ${source} }`,
                                                          contexts: [this.context] });
  }

  navigate(url) { return this.send("browsingContext.navigate", { url, wait: "none" }); }

  reloadNow() { return this.send("browsingContext.reload", { wait: "none" }); }

  // The value crosses as JSON, as Chromium's returnByValue hands it over.
  async evaluate(expression) {
    const answer = await this.browser.send("script.evaluate", {
      expression: `(async () => JSON.stringify(await (${expression})))()`,
      target: { context: this.context }, awaitPromise: true, resultOwnership: "none" });
    if (answer.type === "exception") throw new Error(answer.exceptionDetails.text);
    return answer.result.type === "string" ? JSON.parse(answer.result.value) : undefined;
  }

  // One pointer of type touch per finger; WebDriver keeps each pressed between calls.
  fingers(list) {
    const now = new Set(list.map(({ id }) => id));
    const actions = list.map(({ x, y, id }) => ({
      type: "pointer", id: `finger${id}`, parameters: { pointerType: "touch" },
      actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y) },
                ...(this.down.has(id) ? [] : [{ type: "pointerDown", button: 0 }])] }));
    for (const id of this.down.keys()) {
      if (!now.has(id)) actions.push({ type: "pointer", id: `finger${id}`, parameters: { pointerType: "touch" },
                                       actions: [{ type: "pointerUp", button: 0 }] });
    }
    return this.send("input.performActions", { actions });
  }

  mouse(type, x, y) {
    const action = type === "move" ? { type: "pointerMove", x: Math.round(x), y: Math.round(y) }
      : { type: type === "down" ? "pointerDown" : "pointerUp", button: 0 };
    return this.send("input.performActions", {
      actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [action] }] });
  }

  keyEvent(type, key) {
    return this.send("input.performActions", {
      actions: [{ type: "key", id: "keyboard", actions: [{ type: type === "down" ? "keyDown" : "keyUp", value: key }] }] });
  }

  async screenshot() {
    const { data } = await this.send("browsingContext.captureScreenshot");
    return Buffer.from(data, "base64");
  }

  async close() {
    await this.send("browsingContext.close");
    this.browser.pages.delete(this.context);
  }
}
