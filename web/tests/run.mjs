// The game's browser tests, each in Chromium and in Firefox: real touch and mouse events
// through each browser's own protocol, the game's state read through its console. Prints
// "N passed, N failed" and exits non-zero on a failure.
//   node web/tests/run.mjs PAGE_FOLDER [--engine chromium|firefox] [--only TEXT] [--screenshots FOLDER] [--fps]
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { brotliDecompressSync, gunzipSync, inflateSync } from "node:zlib";
import { launch, serve, sleep } from "./browser.mjs";

// Stopped (Ctrl-C, a time limit), the run still ends the servers and browsers it started.
for (const signal of ["SIGINT", "SIGTERM"]) process.once(signal, () => process.exit(130));

const args = process.argv.slice(2);
const option = (name) => (args.includes(name) ? args[args.indexOf(name) + 1] : null);
const folder = resolve(args[0] ?? "build/web/page");
const shots = option("--screenshots");
const measureFps = args.includes("--fps");
const engines = option("--engine") ? [option("--engine")] : ["chromium", "firefox"];
const only = option("--only");

// Phones at a pixel density of 3, as most are now; a desktop window at 1.
const kPhone = { width: 844, height: 390, scale: 3, mobile: true };
const kPortrait = { width: 390, height: 844, scale: 3, mobile: true };
const kDesktop = { width: 1280, height: 720, scale: 1, mobile: false };
// A notch on the left of a phone turned sideways and a home bar along its bottom.
const kNotched = { ...kPhone, insets: { top: 0, left: 47, bottom: 21, right: 47 } };

// The middle of a control, as the game lays it out on this screen now, in the page's CSS
// pixels: the game answers in its own pixels, y up from the bottom.
async function where(page, name) {
  const [place] = await page.console(`box ${name}`);
  if (!place?.box) throw new Error(`the game does not place ${name}: ${JSON.stringify(place)}`);
  const [x0, y0, x1, y1] = place.box, [width, height] = place.screen;
  return [((x0 + x1) / 2) * (page.device.width / width), (height - (y0 + y1) / 2) * (page.device.height / height)];
}

async function state(page) { return (await page.console("state"))[0]; }
async function signal(page) { return (await page.console("signal"))[0]; }
async function fieldOfView(page) { return (await page.console("camera"))[0].fieldOfView; }
async function yaw(page) { return (await page.console("camera"))[0].yaw; }
async function shown(page, name) { return (await page.console(`text ${name}`))[0]?.visible === true; }
// Waits a little for a panel that slides in.
async function appears(page, name) {
  try {
    await page.until(`crossingConsole("text ${name}").includes('"visible":true')`, 3000);
    return true;
  } catch {
    return false;
  }
}

function check(condition, message) { if (!condition) throw new Error(message); }

// Past the splash (a tap, or Space on a desktop) to the title.
async function toTitle(page) {
  await page.frames(5);
  if (page.device.mobile) await page.tap(page.device.width / 2, page.device.height / 2);
  else await page.key(" ", "Space", 32);
  check(await appears(page, "TitleText"), "the splash did not give way to the title");
  // Half a second for the title to settle, as a person's eyes would take.
  await page.frames(30);
}

// Level 1 in Good, with the input the device has.
async function startLevel(page) {
  await toTitle(page);
  await pressGood(page);
}

// From the title.
async function pressGood(page) {
  // Right after the title shows, its buttons may not take a press yet: one more try then.
  for (let attempt = 0; attempt < 2; ++attempt) {
    await press(page, "GoodButton");
    if (await appears(page, "ConfigButton")) return settle();
  }
  throw new Error("a press on Good did not start a level");
}

// A screen that has just appeared takes no press for its first 300 ms, as a tap meant for
// the one before it must not land on it.
const settle = () => sleep(400);

// The settings panel, from the level's button (one more try, as for Good).
async function openSettings(page) {
  for (let attempt = 0; attempt < 2; ++attempt) {
    await press(page, "ConfigButton");
    if (await appears(page, "ConfigTitle")) return settle();
  }
  throw new Error("the settings panel did not open");
}

// A tap on a phone, a click on a desktop, at a point of the layout.
async function press(page, name) {
  const [x, y] = await where(page, name);
  return page.device.mobile ? page.tap(x, y) : page.click(x, y);
}

const tests = [];
// device null: a test with no browser, run once. before: a script each document of the tab
// runs first; wait: false opens the page without waiting for the game; ownServer: the test
// gets a server of its own, to stop.
const test = (name, run, device = kPhone, { before = null, wait = true, ownServer = false } = {}) =>
  tests.push({ name, run, device, before, wait, ownServer });

const kAudioState = "crossingAudio.map((audio) => audio.state).join()";

test("a tap leaves the splash, starts the sound, and a tap on Good starts level 1", async (page) => {
  check(!(await shown(page, "TitleText")), "the title shows before the splash was tapped");
  const silent = await page.evaluate(kAudioState);
  check(silent === "suspended", `before any touch the sound is "${silent}"`);
  await toTitle(page);
  await page.until(`${kAudioState} === "running"`, 2000);
  await press(page, "GoodButton");
  await page.frames(5);
  const now = await state(page);
  check(now.state === "PLAYING" && now.level === 1, `expected level 1 playing, got ${now.state} ${now.level}`);
});

test("a held touch on the pedestrian switch inverts its signal while held", async (page) => {
  await startLevel(page);
  const before = (await signal(page)).pedeMode;
  const [x, y] = await where(page, "PedestrianSwitch");
  await page.touch([{ x, y, id: 1 }]);
  await page.frames(10);
  const held = (await signal(page)).pedeMode;
  await page.touch([]);
  await page.frames(10);
  const after = (await signal(page)).pedeMode;
  check(held !== before, `the signal stayed ${before} while held`);
  check(after === before, `the signal stayed ${held} after the release`);
});

test("a pinch zooms the camera", async (page) => {
  await startLevel(page);
  const before = await fieldOfView(page);
  const { width, height } = page.device;
  const y = height / 2;
  for (let spread = 40; spread <= 200; spread += 20) {
    const fingers = [{ x: width / 2 - spread, y, id: 1 }, { x: width / 2 + spread, y, id: 2 }];
    await page.touch(fingers);
    await page.frames(2);
  }
  await page.touch([]);
  await page.frames(5);
  const after = await fieldOfView(page);
  check(after < before, `spreading two fingers left the view at ${after} degrees (was ${before})`);
});

test("a thumb held on a switch leaves a second finger free to turn the view", async (page) => {
  await startLevel(page);
  const before = (await signal(page)).pedeMode;
  const [fov, heading] = [await fieldOfView(page), await yaw(page)];
  const [x, y] = await where(page, "PedestrianSwitch");
  const { width, height } = page.device;
  await page.touch([{ x, y, id: 1 }]);
  await page.frames(5);
  for (let dx = 0; dx <= 200; dx += 20) {
    await page.touch([{ x, y, id: 1 }, { x: width / 2 - 100 + dx, y: height / 2, id: 2 }]);
    await page.frames(2);
  }
  const held = (await signal(page)).pedeMode;
  const [fovAfter, headingAfter] = [await fieldOfView(page), await yaw(page)];
  await page.touch([]);
  await page.frames(5);
  check(held !== before, `the switch let go while the other finger dragged (signal ${held})`);
  check(Math.abs(headingAfter - heading) > 1, `the drag left the view heading ${headingAfter} (was ${heading})`);
  check(Math.abs(fovAfter - fov) < 0.01, `the drag zoomed the view from ${fov} to ${fovAfter} degrees`);
});

// Two taps in a hurry: the second lands where the title's buttons come, before they show.
test("two taps on the splash 200 ms apart leave the title shown with no game started", async (page) => {
  await page.frames(5);
  const { width, height } = page.device;
  // Each finger lands and lifts at once: the second lands 200 ms after the first, whatever
  // the frame rate.
  const tap = async () => {
    await page.touch([{ x: width / 2, y: height / 2, id: 1 }]);
    await page.touch([]);
  };
  const first = Date.now();
  await tap();
  await sleep(200 - (Date.now() - first));
  await tap();
  check(await appears(page, "TitleText"), `the splash did not give way to the title: ${JSON.stringify(await state(page))}`);
  await sleep(1000);
  const now = await state(page);
  check(now.state !== "PLAYING", `the taps started a game (mode ${now.mode})`);
  check(await shown(page, "TitleText"), "the title is no longer shown");
});

// A phone drops a hidden tab without a pagehide: the hiding alone must keep the level reached.
test("level 2 reached, the tab hidden then closed: the next visit continues from level 2", async (page) => {
  await startLevel(page);
  for (const line of ["send SpawnPointPedestrian1 StopSpawn", "send SpawnPointPedestrian2 StopSpawn",
                      "send SpawnPointPedestrian3 StopSpawn", "send SpawnPointPedestrian4 StopSpawn",
                      "send SpawnPointCar1 StopSpawn", "send SpawnPointCar2 StopSpawn", "send SaveGUI AddSP 301",
                      "wait 119.5"])
    await page.console(line);
  await page.until(`crossingConsole("state").includes('"fakeLevel":2')`, 20000);
  await page.evaluate(`(() => {
    window.removeEventListener("pagehide", crossingKeep);
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
  })()`);
  await page.until("!Module.crossingSyncing", 5000);
  const origin = await page.evaluate("location.href");
  await page.navigate("about:blank");
  await sleep(500);
  await page.open(origin);
  await toTitle(page);
  const offer = (await page.console("text HighGoodLevel"))[0]?.text ?? "";
  check(/LV\s*2\b/.test(offer), `the next visit offers "${offer}"`);
});

// A full quota or a private mode: every write back fails, the game shows one line and goes on.
test("a write the storage refuses shows its line and the game goes on", async (page) => {
  await startLevel(page);
  await page.evaluate(`(() => {
    const syncfs = FS.syncfs;
    FS.syncfs = (populate, done) => (populate ? syncfs(populate, done)
                                              : setTimeout(() => done(new DOMException("full", "QuotaExceededError"))));
  })()`);
  await openSettings(page);
  await press(page, "RagdollToggle");
  await press(page, "ConfigCloseButton");
  await page.until(`crossingConsole("text StoreWarning").includes('"visible":true')`, 5000);
  const line = (await page.console("text StoreWarning"))[0].text;
  check(line.includes("进度无法保存") && line.includes("Progress can't be saved"), `the line says "${line}"`);
  check((await state(page)).state === "PLAYING", "the game stopped");
  // Its one report in the browser's console is expected here.
  page.errors = page.errors.filter((text) => !text.includes("cannot keep the settings"));
});

// Every screen's controls at least 48 CSS px each way under a finger, no two of them where one
// finger could land on both, text 12 CSS px and the log 11. Prints each screen's sizes, for the
// record of what a phone shows.
async function sizesOf(page, screen) {
  const [{ controls, smallestText }] = await page.console("sizes");
  for (const { name, touch: [w, h] } of controls)
    check(w >= 47.99 && h >= 47.99, `${screen}: ${name} is ${w.toFixed(1)}x${h.toFixed(1)} CSS px under a finger`);
  const meeting = controls.filter((c) => c.sharedWith.length).map((c) => `${c.name}~${c.sharedWith.join("+")}`);
  check(meeting.length === 0, `${screen}: one finger covers two controls: ${meeting.join(", ")}`);
  const floor = /^Console/.test(smallestText.name) ? 11 : 12;
  check(smallestText.css >= floor - 0.01, `${screen}: ${smallestText.name} is ${smallestText.css.toFixed(1)} CSS px high`);
  const { width, height, scale } = page.device;
  const each = controls.map(({ name, touch: [w, h] }) => `${name} ${w.toFixed(0)}x${h.toFixed(0)}`).join(", ");
  console.log(`sizes   ${width}x${height} @${scale} ${screen}: text ${smallestText.name} ${smallestText.css.toFixed(1)}; ${each}`);
}

// A card that has just appeared takes its first press only after the guard.
async function pressAndSee(page, name, shows) {
  await press(page, name);
  check(await appears(page, shows), `a press on ${name} did not show ${shows}`);
  await settle();
}

const kSmallPhone = { width: 360, height: 640, scale: 2, mobile: true };
for (const device of [kPortrait, kPhone, kSmallPhone])
  test(`every screen's controls are a finger's size apart and its text readable (${device.width}x${device.height} @${device.scale})`, async (page) => {
    await page.frames(5);
    await sizesOf(page, "splash");
    await toTitle(page);
    await settle();
    await sizesOf(page, "title");
    await pressAndSee(page, "DailyButton", "DailyTitle");
    await sizesOf(page, "daily");
    await press(page, "DailyCloseButton");
    await settle();
    await pressAndSee(page, "ReplaysButton", "ReplayTitle");
    await sizesOf(page, "replays");
    await press(page, "ReplayCloseButton");
    await settle();
    await pressAndSee(page, "CreditButton", "CreditText");
    await sizesOf(page, "credits");
    await press(page, "CreditPanel");
    await settle();
    await pressGood(page);
    await sizesOf(page, "play");
    // A won level's grade shows for a few seconds over the play.
    for (const line of ["send SaveGUI AddSP 301", "wait 119.5"]) await page.console(line);
    await page.until(`crossingConsole("text GradeCard").includes('"visible":true')`, 20000);
    await sizesOf(page, "grade card");
    await pressAndSee(page, "PauseButton", "PauseCaption");
    await sizesOf(page, "pause");
    await press(page, "PlayButton");
    await settle();
    await openSettings(page);
    await sizesOf(page, "settings");
    // The orbit's direction and speeds take a finger only while the automatic camera is on
    // (an earlier test may have left it on in the page's store).
    if (!(await state(page)).autoCameraOn) {
      await press(page, "AutoCameraToggle");
      await page.frames(5);
    }
    check((await state(page)).autoCameraOn, "a press on the automatic camera left it off");
    await sizesOf(page, "settings, auto camera on");
    await pressAndSee(page, "AbortButton", "AbortQuestion");
    await sizesOf(page, "abort");
    await pressAndSee(page, "AbortConfirmButton", "FailedMessage");
    await sizesOf(page, "failed");
  }, device);

// Two changes in quick succession: the second must reach IndexedDB too.
test("settings toggled just before a reload survive it", async (page) => {
  await startLevel(page);
  await openSettings(page);
  const before = await state(page);
  await press(page, "RagdollToggle");
  await press(page, "WheelToggle");
  const changed = await state(page);
  check(changed.ragDollOn !== before.ragDollOn && changed.rotateTiresOn !== before.rotateTiresOn,
        "the clicks left the ragdoll and wheel toggles as they were");
  const stored = JSON.stringify(await page.console("prefs"));
  await page.reload();
  await page.frames(5);
  const reloaded = JSON.stringify(await page.console("prefs"));
  check(reloaded === stored, `the store held ${stored} before the reload and ${reloaded} after it`);
  await startLevel(page);
  const kept = await state(page);
  check(kept.ragDollOn === changed.ragDollOn && kept.rotateTiresOn === changed.rotateTiresOn,
        `after the reload ragdolls are ${kept.ragDollOn} and wheels ${kept.rotateTiresOn}, set ` +
        `${changed.ragDollOn} and ${changed.rotateTiresOn}`);
}, kDesktop);

test("an unreadable store is set aside with one message and the game starts from defaults", async (page) => {
  await page.evaluate(`new Promise((done) => {
    FS.writeFile("/prefs/prefs.db", "not a preference store");
    FS.syncfs(false, done);
  })`);
  page.messages.length = 0;
  await page.reload();
  await startLevel(page);
  const aside = page.messages.filter((text) => text.includes("prefs.db"));
  check(aside.length === 1, `expected one message about the store, got: ${aside.join(" | ") || "none"}`);
  check((await state(page)).state === "PLAYING", "the game did not start on the fresh store");
  const files = await page.evaluate("FS.readdir('/prefs').filter((name) => name.startsWith('prefs.db.corrupt'))");
  check(files.length === 1, `the unreadable file was not kept aside: ${files}`);
});

// The web's own float conversions: the console reads numbers and prints the shortest
// decimal that reads back, as the desktop's do.
test("the console reads and prints numbers as on the desktop", async (page) => {
  const cases = [
    ["dt 0.02", true], ["dt +0.5", true], ["dt 2.5e-2", true], ["dt 1.", true],
    ["dt 1e", false], ["dt 0x10", false], ["dt nan", false], ["dt inf", false], ["dt 1e999", false],
    ["dt 1,5", false],
  ];
  for (const [line, accepted] of cases) {
    const answer = await page.console(line);
    const failed = answer.some((entry) => entry?.error !== undefined);
    check(failed !== accepted, `"${line}" was ${failed ? "refused" : "accepted"}: ${JSON.stringify(answer)}`);
  }
  await page.console("dt 0.016666668");
  await startLevel(page);
  await openSettings(page);
  for (const volume of [0.1, 0.3, 0.7]) {
    await page.console(`set SFXSlider ${volume}`);
    const stored = (await page.console("prefs"))[0].volumeSE;
    check(stored === volume, `the effects volume set to ${volume} prints as ${stored}`);
  }
}, kDesktop);

test("Quit is not offered", async (page) => {
  await toTitle(page);
  check(await shown(page, "CreditButton"), "the title's buttons are not shown");
  check(!(await shown(page, "QuitButton")), "the title offers Quit");
});

// One pixel of a screenshot, [r, g, b], at shares of its width and height: an 8-bit RGB or
// RGBA PNG, its rows unfiltered.
function pixelAt(png, across, down) {
  const width = png.readUInt32BE(16), depth = png[24], channels = { 2: 3, 6: 4 }[png[25]];
  const x = Math.floor(width * across), y = Math.floor(png.readUInt32BE(20) * down);
  check(depth === 8 && channels, `a screenshot of depth ${depth} and colour type ${png[25]}`);
  const chunks = [];
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
    if (png.toString("latin1", at + 4, at + 8) === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + png.readUInt32BE(at)));
  }
  const data = inflateSync(Buffer.concat(chunks)), stride = width * channels;
  let above = new Uint8Array(stride), row = new Uint8Array(stride);
  for (let line = 0; line <= y; ++line) {
    const start = line * (stride + 1), filter = data[start];
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0, up = above[i], corner = i >= channels ? above[i - channels] : 0;
      const p = left + up - corner, [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
      const guess = [0, left, up, (left + up) >> 1, pa <= pb && pa <= pc ? left : pb <= pc ? up : corner][filter];
      row[i] = (data[start + 1 + i] + guess) & 255;
    }
    [above, row] = [row, above];
  }
  return [...above.subarray(x * channels, x * channels + 3)];
}

test("the view draws on a canvas of its own at its resolution, seen through the interface's at the full density", async (page) => {
  await startLevel(page);
  await page.frames(10);
  const [resolution] = await page.console("resolution");
  check(resolution.viewCanvas === true, `the view has no canvas of its own: ${JSON.stringify(resolution)}`);
  const [view, screen] = await page.evaluate(`["view", "canvas"].map((id) => {
    const canvas = document.getElementById(id);
    return [canvas.width, canvas.height];
  })`);
  const { width, height, scale } = page.device;
  check(screen[0] === width * scale && screen[1] === height * scale, `the interface draws ${screen} pixels`);
  const share = resolution.viewShare;
  check(Math.abs(view[0] - screen[0] * share) <= 1 && Math.abs(view[1] - screen[1] * share) <= 1,
        `the view draws ${view} pixels at a share of ${share}`);
  check(view[0] <= width * 2, `the view draws ${view[0]} pixels across ${width} CSS px`);
  // The junction's middle, where no control is, shows the road: neither the page behind the
  // canvases nor an interface that hides the view.
  const seen = pixelAt(await page.screenshot(), 0.5, 0.5);
  for (const hidden of [[0, 0, 0], [11, 15, 20]]) {
    check(seen.some((c, i) => Math.abs(c - hidden[i]) > 24), `the middle of the screen shows ${seen}, not the view`);
  }
});

test("a phone held upright gets the upright layout", async (page) => {
  await startLevel(page);
  const [, switchY] = await where(page, "PedestrianSwitch");
  const [, panelY] = await where(page, "KillGUI");
  const [, logY] = await where(page, "ConsoleNormal");
  const { height } = page.device;
  check(switchY > height * 0.8, `the switch sits at ${switchY} of ${height}, not within thumb reach at the bottom`);
  check(panelY < height * 0.25, `the kill panel sits at ${panelY} of ${height}, not at the top`);
  check(logY > panelY && logY < switchY, "the log is not between the panels and the switches");
}, kPortrait);

test("the page hands the game the screen's safe area", async (page) => {
  const expected = page.device.insets ?? { top: 0, right: 0, bottom: 0, left: 0 };
  const { top, right, bottom, left } = await page.evaluate("Module.safeArea");
  check(top === expected.top && right === expected.right && bottom === expected.bottom && left === expected.left,
        `the game was handed ${JSON.stringify({ top, right, bottom, left })} for ${JSON.stringify(expected)}`);
}, kNotched);

test("every control sits inside the screen's safe area", async (page) => {
  // Firefox emulates no notch: its safe area is the whole screen.
  const { width, height } = page.device;
  const insets = page.device.insets ?? { top: 0, right: 0, bottom: 0, left: 0 };
  const inside = async (screen) => {
    for (const { name } of (await page.console("sizes"))[0].controls) {
      const [{ box, screen: [w, h] }] = await page.console(`box ${name}`);
      const [x0, y0, x1, y1] = [box[0] * width / w, box[1] * height / h, box[2] * width / w, box[3] * height / h];
      check(x0 >= insets.left - 0.5 && x1 <= width - insets.right + 0.5 && y0 >= insets.bottom - 0.5 &&
            y1 <= height - insets.top + 0.5, `${screen}: ${name} reaches out of the safe area: ${[x0, y0, x1, y1]}`);
    }
  };
  await toTitle(page);
  await inside("title");
  await pressGood(page);
  await inside("play");
}, kNotched);

// The page in a browser that has no WebGL 2 (an old phone, acceleration turned off).
test("without WebGL 2 the page says so in both languages and fetches nothing", async (page) => {
  await page.until("!document.getElementById('no-webgl').hidden");
  const text = await page.evaluate("document.getElementById('no-webgl').innerText");
  check(text.includes("WebGL\u00a02") && text.includes("不支持") && text.includes("cannot run"),
        `the page says: ${text}`);
  check(!page.requests.some((url) => /index\.(wasm|js|data)$/.test(url)), "the game's files were fetched anyway");
}, kPhone, {
  before: `const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : getContext.call(this, kind, ...rest); };`,
  wait: false });

// The wasm's download breaks off once, as on a train going into a tunnel.
test("a failed download shows the error line and its retry starts the game", async (page) => {
  await page.until("!document.getElementById('retry').hidden");
  const line = await page.evaluate("document.getElementById('loading-error').innerText");
  check(line.includes("index.wasm") && line.includes("Download failed"), `the error line says: ${line}`);
  const bytes = await page.evaluate("document.getElementById('loading-bytes').innerText");
  check(/^\d+\.\d \/ [1-9]\d*\.\d MB$/.test(bytes), `the progress line says: ${bytes}`);
  const [x, y] = await page.evaluate(`(() => { const box = document.getElementById("retry").getBoundingClientRect();
    return [box.x + box.width / 2, box.y + box.height / 2]; })()`);
  await page.tap(x, y);
  await page.started();
  await toTitle(page);
}, kPhone, {
  before: `const fetchOnce = window.fetch;
    let failed = false;
    window.fetch = function (what, ...rest) {
      if (!failed && String(what).endsWith("index.wasm")) {
        failed = true;
        return Promise.reject(new TypeError("network connection lost"));
      }
      return fetchOnce.call(this, what, ...rest);
    };`,
  wait: false });

// A server of its own, stopped between the two visits.
test("the page starts a second time with the server stopped", async (page, own) => {
  await page.until("navigator.serviceWorker.controller !== null", 20000);
  await own.stop();
  page.messages.length = 0;
  await page.reload();
  await toTitle(page);
}, kPhone, { ownServer: true });

test("the server sends each file as its brotli or gzip copy, and the same bytes", async () => {
  const server = await serve(folder);
  try {
    for (const name of ["index.html", "index.wasm", "index.js", "index.data", "service-worker.js",
                        "manifest.webmanifest", "favicon.ico"]) {
      const raw = readFileSync(join(folder, name));
      for (const [accept, encoding, decode] of [["br, gzip", "br", brotliDecompressSync],
                                                ["gzip", "gzip", gunzipSync], ["", undefined, (b) => b]]) {
        const { status, headers, body } = await get(`${server.url}${name}`, { "Accept-Encoding": accept });
        check(status === 200, `${name} answered ${status}`);
        // A copy no smaller than the file is not kept: that file goes as it is.
        const sent = headers["content-encoding"];
        check(sent === encoding || (sent === undefined && name === "favicon.ico"),
              `${name} for "${accept}" came as ${sent}`);
        check((sent ? decode(body) : body).equals(raw), `${name} for "${accept}" is not the built file`);
      }
    }
  } finally {
    await server.stop();
  }
}, null);

// A game ended by its abort, with a switch held on the way: a replay to keep.
async function playAndAbort(page) {
  await startLevel(page);
  const [x, y] = await where(page, "PedestrianSwitch");
  await page.touch([{ x, y, id: 1 }]);
  await sleep(1500);
  await page.touch([]);
  await sleep(1000);
  await openSettings(page);
  await press(page, "AbortButton");
  check(await appears(page, "AbortConfirmButton"), "the abort asked nothing");
  await settle();
  await press(page, "AbortConfirmButton");
  await page.until(`crossingConsole("state").includes('"state":"GAMEOVER"')`, 5000);
}

async function openReplays(page) {
  await toTitle(page);
  await press(page, "ReplaysButton");
  check(await appears(page, "ReplayTitle"), "the replays list did not open");
  await settle();
}

// Watching until the recording has played a second and still matches the game it recorded.
async function watches(page, what) {
  await page.until(`crossingConsole("watching").includes('"watching":true')`, 5000);
  await page.until(`JSON.parse(crossingConsole("watching")).frame > 60`, 30000);
  const [watching] = await page.console("watching");
  check(watching.matches, `${what} left its recording by frame ${watching.frame}`);
  return watching;
}

// A control over the replay being watched, as where() places the game's own.
async function pressWatchControl(page, name) {
  const [{ controls, screen: [width, height] }] = await page.console("watching");
  check(controls?.[name], `the watching shows no ${name}: ${JSON.stringify(controls)}`);
  const [x0, y0, x1, y1] = controls[name];
  const [x, y] = [((x0 + x1) / 2) * (page.device.width / width), (height - (y0 + y1) / 2) * (page.device.height / height)];
  return page.device.mobile ? page.tap(x, y) : page.click(x, y);
}

// The watching's controls under a finger: pause holds the frame, Back gives the list back.
async function watchControls(page) {
  const [{ controls, screen: [width, height] }] = await page.console("watching");
  for (const [name, [x0, y0, x1, y1]] of Object.entries(controls)) {
    const [w, h] = [(x1 - x0) * page.device.width / width, (y1 - y0) * page.device.height / height];
    check(w >= 47.99 && h >= 47.99, `watching: ${name} is drawn ${w.toFixed(1)}x${h.toFixed(1)} CSS px`);
  }
  await pressWatchControl(page, "WatchPauseButton");
  const held = (await page.console("watching"))[0].frame;
  await sleep(500);
  check((await page.console("watching"))[0].frame === held, "the paused replay went on playing");
  await pressWatchControl(page, "WatchBackButton");
  await page.until(`crossingConsole("watching").includes('"watching":false')`, 5000);
  check(await appears(page, "ReplayTitle"), "back from watching, the list is not shown");
}

// The file the browser saved into the folder, once it is whole.
async function downloaded(into) {
  const start = Date.now();
  while (Date.now() - start < 10000) {
    const files = readdirSync(into).filter((name) => name.endsWith(".replay"));
    if (files.length) return join(into, files[0]);
    await sleep(100);
  }
  throw new Error(`nothing was downloaded into ${into}`);
}

// The tests before may have kept games of their own in this profile.
const kKept = "(FS.analyzePath('/replays').exists ? FS.readdir('/replays') : [])" +
  ".filter((name) => name.startsWith('recent-')).length";

test("a game's replay is kept, watched, downloaded, and opened from the file in a fresh browser", async (page) => {
  const before = await page.evaluate(kKept);
  await playAndAbort(page);
  await page.until(`${kKept} === ${Math.min(before + 1, 20)}`, 5000);
  await page.until("!Module.crossingSyncing", 5000);
  // Back from IndexedDB: the list is the one kept there.
  await page.reload();
  await openReplays(page);
  const [row] = await page.console("text ReplayRow0");
  check(row?.visible && row.text.includes("善良 Good"), `the list's first row is ${JSON.stringify(row)}`);
  check((await shown(page, "ReplayRow1")) === (before > 0), `the list shows other rows than the ${before + 1} games kept`);
  check(!(await shown(page, "ReplayNote")) || !(await page.console("text ReplayNote"))[0].text,
        "the list opened with a line about a file");
  await sizesOf(page, "replays");

  const into = mkdtempSync(join(tmpdir(), "crossing-downloads-"));
  try {
    await page.browser.downloadInto(into);
    await press(page, "ReplaySave0");
    const file = await downloaded(into);
    const bytes = readFileSync(file);
    check(bytes.subarray(0, 4).toString() === "RPLY", `the download ${file} is no replay`);
    await press(page, "ReplayRow0");
    const first = await watches(page, "the kept replay");
    await watchControls(page);

    // Another profile, as on another phone: nothing kept, the file opened from the device.
    const origin = await page.evaluate("location.origin + '/'");
    const fresh = await launch(page.browser.name);
    try {
      const other = await fresh.newPage(page.device);
      await other.open(origin);
      await openReplays(other);
      check(await shown(other, "ReplayEmpty"), "a fresh profile lists kept replays");
      const damaged = join(into, "damaged.replay");
      writeFileSync(damaged, bytes.subarray(0, bytes.length - 3));
      const choose = async (tab, path) => {
        const picker = tab.nextFileChooser();
        await press(tab, "ReplayOpenButton");
        await (await picker).choose([path]);
      };
      // Firefox's driver lets a tab open one file picker: the damaged file is tried in a tab of its own.
      const spare = await fresh.newPage(page.device);
      await spare.open(origin);
      await openReplays(spare);
      await choose(spare, damaged);
      await spare.until(`crossingConsole("text ReplayNote").includes("Cannot play")`, 5000);
      const [note] = await spare.console("text ReplayNote");
      check(note.text.includes("checksum") && !note.text.includes("\n"), `the damaged file's line: ${note.text}`);
      check(!(await spare.console("watching"))[0].watching, "the damaged file is being watched");
      await spare.close();
      await choose(other, file);
      const opened = await watches(other, "the opened file");
      check(opened.frames === first.frames, `the opened file has ${opened.frames} frames, the kept ${first.frames}`);
      check(other.errors.length === 0, `the fresh page reported: ${other.errors.join("; ")}`);
      const away = other.requests.filter((url) => !url.startsWith(origin));
      check(away.length === 0, `requests left the fresh page: ${away.join(", ")}`);
    } finally {
      await fresh.close();
    }
  } finally {
    rmSync(into, { recursive: true, force: true });
  }
});

test("the replay list's and the watching's controls are at least 48 CSS px and text 12, upright too", async (page) => {
  await playAndAbort(page);
  await page.reload();
  await openReplays(page);
  check(await shown(page, "ReplaySave0"), "the kept game has no Save");
  await sizesOf(page, "replays");
  await press(page, "ReplayRow0");
  await watches(page, "the kept replay");
  await watchControls(page);
}, kPortrait);

// A browser that stops answering fails its test instead of holding up the rest.
function inTime(work, ms) {
  let timer;
  return Promise.race([work, new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`no end after ${ms / 1000} s`)), ms);
  })]).finally(() => clearTimeout(timer));
}

function get(url, headers) {
  return new Promise((done, fail) => {
    request(url, { headers }, (response) => {
      const parts = [];
      response.on("data", (part) => parts.push(part));
      response.on("end", () => done({ status: response.statusCode, headers: response.headers,
                                      body: Buffer.concat(parts) }));
    }).on("error", fail).end();
  });
}

const server = await serve(folder);
let passed = 0, failed = 0;
const outcome = (label, error) => {
  if (error) {
    console.log(`FAILED  ${label}: ${error.message}`);
    ++failed;
  } else {
    console.log(`ok      ${label}`);
    ++passed;
  }
};
try {
  for (const { name, run } of tests.filter((t) => !t.device)) {
    try {
      await run();
      outcome(name);
    } catch (error) {
      outcome(name, error);
    }
  }
  for (const engine of engines) {
    const browser = await launch(engine);
    try {
      for (const { name, run, device, before, wait, ownServer } of tests.filter((t) => t.device &&
                                                                                (!only || t.name.includes(only)))) {
        const page = await browser.newPage(device);
        const own = ownServer ? await serve(folder) : null;
        const origin = (own ?? server).url;
        try {
          if (before) await page.preload(before);
          await page.open(origin, { wait });
          await inTime(run(page, own), 120000);
          check(page.errors.length === 0, `the page reported: ${page.errors.join("; ")}`);
          const away = page.requests.filter((url) => !url.startsWith(origin));
          check(away.length === 0, `requests left the page: ${away.join(", ")}`);
          outcome(`${engine}: ${name}`);
        } catch (error) {
          outcome(`${engine}: ${name}`, error);
        }
        await page.close();
        await own?.stop();
      }
      if (shots && engine === "chromium") await screenshots(browser, server.url, shots);
      if (measureFps) await fps(browser, server.url);
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);

// Pictures for the docs from Chromium, the engine that can emulate a notch.
async function screenshots(browser, url, into) {
  mkdirSync(into, { recursive: true });
  const shoot = async (device, name, to) => {
    const page = await browser.newPage(device);
    await page.open(url);
    await to(page);
    writeFileSync(join(into, name), await page.screenshot());
    await page.close();
  };
  const play = async (page) => {
    await startLevel(page);
    await sleep(4000);
  };
  await shoot(kPhone, "web-title.png", async (page) => {
    await toTitle(page);
    await page.frames(20);
  });
  await shoot(kPhone, "web-level.png", play);
  await shoot(kPhone, "web-settings.png", async (page) => {
    await startLevel(page);
    await openSettings(page);
  });
  await shoot(kPortrait, "web-portrait.png", play);
  await shoot(kNotched, "web-notch.png", play);
  await replayScreenshots(shoot);
}

// The replay list with a kept game, the line for a file that will not play, and a replay watched.
async function replayScreenshots(shoot) {
  const kept = async (page) => {
    await playAndAbort(page);
    await page.until("!Module.crossingSyncing", 5000);
    await page.reload();
    await openReplays(page);
  };
  await shoot(kPhone, "replay-web-list.png", kept);
  await shoot(kPortrait, "replay-web-list-upright.png", kept);
  await shoot(kPhone, "replay-web-unplayable.png", async (page) => {
    await openReplays(page);
    const picker = page.nextFileChooser();
    await press(page, "ReplayOpenButton");
    const bad = join(tmpdir(), `crossing-not-a-replay-${process.pid}.replay`);
    writeFileSync(bad, "not a replay");
    await (await picker).choose([bad]);
    await page.until(`crossingConsole("text ReplayNote").includes("Cannot play")`, 5000);
    await page.frames(5);
    rmSync(bad);
  });
  const watch = async (page) => {
    await kept(page);
    await press(page, "ReplayRow0");
    await watches(page, "the kept replay");
    await sleep(3000);
  };
  await shoot(kPhone, "replay-web-watch.png", watch);
  await shoot(kPortrait, "replay-web-watch-upright.png", watch);
}

// Frames a second in play, by the page's own animation frames over five seconds.
async function fps(browser, url) {
  const devices = [["1280x720 @1", kDesktop], ["844x390 @1", { ...kPhone, scale: 1 }],
                   ["844x390 @2", { ...kPhone, scale: 2 }], ["844x390 @3", kPhone]];
  for (const [label, device] of devices) {
    for (const quality of [0, 3]) {
      const page = await browser.newPage(device);
      await page.open(url);
      await startLevel(page);
      // The slider takes input only while the settings panel shows.
      await openSettings(page);
      const answer = await page.console(`set QualitySlider ${quality}`);
      await page.frames(5);
      await press(page, "ConfigCloseButton");
      await page.frames(5);
      if (await shown(page, "ConfigTitle")) throw new Error("the settings panel stayed open over the view");
      const set = (await state(page)).graphicsQuality;
      if (set !== quality) throw new Error(`the quality stayed ${set}, not ${quality}: ${JSON.stringify(answer)}`);
      await sleep(1000);
      const rate = await page.evaluate(`new Promise((done) => { let n = 0; const start = performance.now();
        const step = (t) => (t - start >= 5000 ? done(n * 1000 / (t - start)) : (++n, requestAnimationFrame(step)));
        requestAnimationFrame(step); })`);
      console.log(`fps ${browser.name} ${label} quality ${quality}: ${rate.toFixed(1)}`);
      await page.close();
    }
  }
}
