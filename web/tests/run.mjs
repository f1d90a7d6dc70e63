// The game's browser tests: headless Chromium, real touch and mouse events through the
// DevTools protocol, the game's state read through its console. Prints "N passed, N failed"
// and exits non-zero on a failure.
//   node web/tests/run.mjs PAGE_FOLDER [--screenshots FOLDER] [--fps]
import { mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { Browser, serve, sleep } from "./browser.mjs";

const args = process.argv.slice(2);
const folder = resolve(args[0] ?? "build/web/page");
const shots = args.includes("--screenshots") ? args[args.indexOf("--screenshots") + 1] : null;
const measureFps = args.includes("--fps");

const kPhone = { width: 844, height: 390, scale: 2, mobile: true };
const kPortrait = { width: 390, height: 844, scale: 2, mobile: true };
const kDesktop = { width: 1280, height: 720, scale: 1, mobile: false };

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
  // Right after the title shows, its buttons may not take a press yet: one more try then.
  for (let attempt = 0; attempt < 2; ++attempt) {
    await press(page, "GoodButton");
    if (await appears(page, "ConfigButton")) return;
  }
  throw new Error("a press on Good did not start a level");
}

// The settings panel, from the level's button (one more try, as for Good).
async function openSettings(page) {
  for (let attempt = 0; attempt < 2; ++attempt) {
    await press(page, "ConfigButton");
    if (await appears(page, "ConfigTitle")) return;
  }
  throw new Error("the settings panel did not open");
}

// A tap on a phone, a click on a desktop, at a point of the layout.
async function press(page, name) {
  const [x, y] = await where(page, name);
  return page.device.mobile ? page.tap(x, y) : page.click(x, y);
}

const tests = [];
const test = (name, run, device = kPhone) => tests.push({ name, run, device });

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

const server = await serve(folder);
const browser = await Browser.launch();
let passed = 0, failed = 0;
try {
  for (const { name, run, device } of tests) {
    const page = await browser.newPage(device);
    try {
      await page.open(server.url);
      await run(page);
      check(page.errors.length === 0, `the page reported: ${page.errors.join("; ")}`);
      const away = page.requests.filter((url) => !url.startsWith(server.url));
      check(away.length === 0, `requests left the page: ${away.join(", ")}`);
      console.log(`ok      ${name}`);
      ++passed;
    } catch (error) {
      console.log(`FAILED  ${name}: ${error.message}`);
      ++failed;
    }
    await browser.send("Target.closeTarget", { targetId: page.targetId });
  }
  if (shots) await screenshots(browser, server.url, shots);
  if (measureFps) await fps(browser, server.url);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);

async function screenshots(browser, url, into) {
  mkdirSync(into, { recursive: true });
  const save = async (page, name) => writeFileSync(join(into, name), await page.screenshot());
  const phone = await browser.newPage(kPhone);
  await phone.open(url);
  await toTitle(phone);
  await phone.frames(20);
  await save(phone, "web-title.png");
  await press(phone, "GoodButton");
  await sleep(4000);
  await save(phone, "web-level.png");
  const desktop = await browser.newPage(kDesktop);
  await desktop.open(url);
  await startLevel(desktop);
  await openSettings(desktop);
  await save(desktop, "web-settings.png");
  const portrait = await browser.newPage(kPortrait);
  await portrait.open(url);
  await startLevel(portrait);
  await sleep(4000);
  await save(portrait, "web-portrait.png");
}

// Frames a second in play, by the page's own animation frames over five seconds.
async function fps(browser, url) {
  for (const [label, device] of [["1280x720", kDesktop], ["phone 844x390 @2x", kPhone]]) {
    for (const quality of [0, 3]) {
      const page = await browser.newPage(device);
      await page.open(url);
      await startLevel(page);
      // The slider takes input only while the settings panel shows.
      await openSettings(page);
      const answer = await page.console(`set QualitySlider ${quality}`);
      await page.frames(5);
      await press(page, "ConfigButton");
      const set = (await state(page)).graphicsQuality;
      if (set !== quality) throw new Error(`the quality stayed ${set}, not ${quality}: ${JSON.stringify(answer)}`);
      await sleep(1000);
      const rate = await page.evaluate(`new Promise((done) => { let n = 0; const start = performance.now();
        const step = (t) => (t - start >= 5000 ? done(n * 1000 / (t - start)) : (++n, requestAnimationFrame(step)));
        requestAnimationFrame(step); })`);
      console.log(`fps ${label} quality ${quality}: ${rate.toFixed(1)}`);
      await browser.send("Target.closeTarget", { targetId: page.targetId });
    }
  }
}
