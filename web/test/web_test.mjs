// Plays the browser build (build/web) in Debian's Chromium, headless, as a phone held sideways: 844x390 CSS
// pixels at a device pixel ratio of 3, touch only. Checks that the page draws the splash and the menu at a canvas
// pixel for each of the screen's, that a finger reaches every control over 44 CSS pixels at least, that
// touches take it from the menu through the team choice into a match and bowl a delivery, and that a reload
// keeps the coins; prints the size a phone downloads, the time to the first menu frame and the frame times,
// and leaves screenshots in build/web-test/.
//
//   node web/test/web_test.mjs            (make web-test)
//   VELMORA_CHROMIUM=/path/to/chromium    another browser than the chromium on PATH
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = join(root, 'build/web');
const shots = join(root, 'build/web-test');
const kinds = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.ogg': 'audio/ogg', '.json': 'application/json' };

let failures = 0;
let passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++; else failures++;
  return ok;
}

// The site, from 127.0.0.1 only; every file served is counted at its gzip size, as a server would send it.
const served = new Map();
// Every balance the coins showed during the run.
const coinsSeen = new Set();
function serve() {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(site, path === '/' ? 'index.html' : path));
    if (!file.startsWith(site + '/')) { response.writeHead(403).end(); return; }
    let body;
    try { body = readFileSync(file); } catch { response.writeHead(404).end(); return; }
    if (!served.has(file)) served.set(file, gzipSync(body, { level: 9 }).length);
    response.writeHead(200, { 'Content-Type': kinds[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    response.end(body);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

function findChromium() {
  if (process.env.VELMORA_CHROMIUM) return process.env.VELMORA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('which', [name], { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium), or set VELMORA_CHROMIUM');
}

// VELMORA_WEB_TEST_VERBOSE=1 prints every touch and, now and then, what the game says of itself.
const verbose = !!process.env.VELMORA_WEB_TEST_VERBOSE;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// What the game says of itself (app/web/page_probe.cpp): scene, coins, balls bowled, reachable controls.
async function probe(page, names = []) {
  return page.evaluate((wanted) => {
    if (!window.Module || !Module._velmora_probe || !Module.velmoraStarted) return null;
    const text = Module.ccall('velmora_probe', 'string', ['string'], [wanted.join(',')]);
    return JSON.parse(text);
  }, names);
}

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await probe(page);
    if (state && test(state)) return state;
    if (Date.now() > end) return null;
    await sleep(100);
  }
}

// A touch on the canvas at a point of the game's screen (pixels, y up), as CDP touch events: no mouse at all.
async function touch(page, cdp, at, { dragTo = null, holdMs = 80 } = {}) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height };
  });
  const css = ([x, y]) => ({ x: box.x + (x / (box.pw - 1)) * box.w, y: box.y + (1 - y / (box.ph - 1)) * box.h });
  const start = css(at);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...start, id: 1 }] });
  if (dragTo) {
    const end = css(dragTo);
    for (let i = 1; i <= 8; i++) {
      await sleep(holdMs / 8);
      const p = { x: start.x + ((end.x - start.x) * i) / 8, y: start.y + ((end.y - start.y) * i) / 8, id: 1 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
    }
  } else {
    await sleep(holdMs);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Taps the first control of `names` a finger can reach, until `done` holds; the names are what a person would
// press on the way, in the order they would be preferred when several show at once.
// Pictures taken the first time a control is about to be touched: the menu itself, once its greetings are closed.
const kShotBefore = { QuickPlayBtn: 'menu-home.png' };
const shotsTaken = new Set();

// `watch` names controls `done` looks for without touching them.
async function playThrough(page, cdp, names, done, seconds, watch = []) {
  const end = Date.now() + seconds * 1000;
  const pressed = [];
  while (Date.now() < end) {
    const state = await probe(page, [...names, ...watch]);
    if (state) coinsSeen.add(state.coins);
    if (state && done(state)) return { state, pressed };
    const name = state && names.find((n) => state.reach[n]);
    if (verbose && (name || Math.random() < 0.05)) console.log(`  ${name ? 'touch ' + name : 'waiting'}: ${JSON.stringify(state)}`);
    if (name) {
      if (kShotBefore[name] && !shotsTaken.has(name)) {
        shotsTaken.add(name);
        await page.screenshot({ path: join(shots, kShotBefore[name]) });
      }
      await touch(page, cdp, state.reach[name]);
      if (pressed[pressed.length - 1] !== name) pressed.push(name);
      await sleep(400);
    } else {
      await sleep(150);
    }
  }
  const state = await probe(page, names);
  await page.screenshot({ path: join(shots, 'stuck.png') });
  console.log(`stuck after pressing ${pressed.join(', ')}: ${JSON.stringify(state)} (build/web-test/stuck.png)`);
  return { state, pressed };
}

async function canvasSize(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, ratio: window.devicePixelRatio };
  });
}

// The 3D view's shares of the canvas seen while frame times were measured.
const sharesSeen = new Set();

// Frame times over `ms`, as the page's display refreshes see them.
async function frameTimes(page, ms) {
  const before = await probe(page);
  if (before) {
    const size = await canvasSize(page);
    const density = size.w / size.cssW;
    sharesSeen.add(`quality ${before.quality}, share ${before.share.toFixed(3)} at ${density.toFixed(2)} px a CSS px`);
  }
  return page.evaluate((duration) => new Promise((done) => {
    const times = [];
    let last = performance.now();
    const end = last + duration;
    function frame(now) {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(frame); else done(times);
    }
    requestAnimationFrame(frame);
  }), ms);
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

// The first visit's daily gift is claimed on the way: coins a reload must keep.
const kMenuFlow = ['ClaimBtn', 'OkBtn', 'DailyCloseBtn', 'SettingsCloseBtn', 'StatsCloseBtn', 'AskTrainingNoBtn', 'QuickPlayBtn',
  'TeamNextBtn', '_SquadNxtBtn', 'OversNextBtn', 'PlayBtn'];
// The toss decides who bowls: the player bowls when he wins it and chooses to, else he bats and the computer
// bowls to him. Either way the first ball is a delivery bowled.
const kMatchFlow = ['StartMatchBtn', 'HeadsBtn', '_bowlBtn', '_batBtn', '_introSkipBtn', 'TeamShowSkipBtn',
  'CloseBtn', 'NextBowler', 'NoThanksBtn', 'BowlBtn'];

async function main() {
  mkdirSync(shots, { recursive: true });
  const server = await serve();
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.addInitScript(() => {
    // Counts every mouse event the page sees: a phone sends none, and neither may this test.
    window.velmoraMouseEvents = 0;
    for (const type of ['mousedown', 'mouseup', 'mousemove', 'click']) {
      window.addEventListener(type, (e) => { if (!e.sourceCapabilities?.firesTouchEvents) window.velmoraMouseEvents++; }, true);
    }
  });
  const cdp = await context.newCDPSession(page);

  const started = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000 }).catch(() => {});
  await page.evaluate(() => { Module.velmoraStarted = true; });
  const splash = await waitFor(page, 'splash', (s) => s.scene >= 0, 60);
  check(splash !== null, 'the page starts the game');
  // A pixel for each of the screen's from the start: the canvas at its CSS size times the device pixel ratio.
  const canvas = await canvasSize(page);
  check(canvas.w === Math.floor(canvas.cssW * canvas.ratio) && canvas.h === Math.floor(canvas.cssH * canvas.ratio),
    `the canvas has a pixel for each of the screen's (${canvas.w}x${canvas.h} for ${canvas.cssW}x${canvas.cssH} CSS px at ${canvas.ratio})`);
  await page.screenshot({ path: join(shots, 'splash.png') });
  const menu = await waitFor(page, 'menu', (s) => s.scene === 1, 90);
  const toMenu = (Date.now() - started) / 1000;
  check(menu !== null, `the menu shows (${toMenu.toFixed(1)} s after the page was asked for)`);
  await sleep(1500);
  await page.screenshot({ path: join(shots, 'menu.png') });
  // A finger's reach of 44 CSS pixels, in the canvas's pixels (as many to a CSS pixel as the pace gives it now).
  const now = await canvasSize(page);
  const menuState = await probe(page);
  check(menuState && Math.abs(menuState.touch - 44 * (now.w / now.cssW)) < 0.5,
    `the UI reaches a control over at least 44 CSS px around its middle (${menuState && menuState.touch} canvas px)`);
  const menuFrames = await frameTimes(page, 4000);

  // Into a match and its first delivery, as often as it takes the toss to show both sides' views (a reload in
  // between, which must keep the coins).
  const views = {};
  let lastCoins = null;
  for (let visit = 0; visit < 4 && !(views.bowling && views.batting); visit++) {
    if (visit > 0) {
      await sleep(1000);  // the copy into the browser's storage after the last commit
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000 }).catch(() => {});
      await page.evaluate(() => { Module.velmoraStarted = true; });
      const again = await waitFor(page, 'menu', (st) => st.scene === 1, 90);
      check(again && again.coins === lastCoins, `a reload keeps the coins (${lastCoins} before, ${again && again.coins} after)`);
    }
    const intoMatch = await playThrough(page, cdp, kMenuFlow, (st) => st.scene === 2, 120);
    if (!check(intoMatch.state && intoMatch.state.scene === 2,
      `touches take the menu into a match (pressed ${intoMatch.pressed.join(', ')})`)) break;
    // The bowling controls, or the first ball bowled to the player.
    const ready = await playThrough(page, cdp, kMatchFlow, (st) => st.reach.BowlJoystick || st.bowled > 0, 180,
      ['BowlJoystick']);
    if (ready.state && ready.state.reach.BowlJoystick && !views.bowling) {
      const stick = ready.state.reach.BowlJoystick;
      // 60 and 30 CSS pixels, in the canvas's pixels.
      const size = await canvasSize(page);
      const k = size.w / size.cssW;
      const push = touch(page, cdp, stick, { dragTo: [stick[0] + 60 * k, stick[1] + 30 * k], holdMs: 1500 });
      await sleep(1100);
      await page.screenshot({ path: join(shots, 'bowling.png') });
      await push;
      views.bowling = await frameTimes(page, 4000);
    }
    const bowled = await playThrough(page, cdp, kMatchFlow, (st) => st.bowled > 0, 120);
    check(bowled.state && bowled.state.bowled > 0,
      `a delivery is bowled (pressed ${[...ready.pressed, ...bowled.pressed].join(', ')})`);
    if (bowled.state && !ready.state.reach.BowlJoystick && !views.batting) {
      await sleep(300);
      await page.screenshot({ path: join(shots, 'batting.png') });
      views.batting = await frameTimes(page, 4000);
    }
    await sleep(2500);
    await page.screenshot({ path: join(shots, `delivery-${visit + 1}.png`) });
    lastCoins = (await probe(page)).coins;
  }
  check(coinsSeen.size > 1, `the coins changed on the way (${[...coinsSeen].join(' → ')})`);
  const mouse = await page.evaluate(() => window.velmoraMouseEvents);
  check(mouse === 0, `the page saw no mouse event (${mouse})`);
  const quality = await page.evaluate(() => Module.ccall('velmora_probe', 'string', ['string'], ['']));
  console.log(`state at the end: ${quality}`);

  // A whole match of one over a side played by itself (the address's ?autoplay), to its result.
  await page.goto(address + '?autoplay&scene=2&overs=1');
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000 }).catch(() => {});
  await page.evaluate(() => { Module.velmoraStarted = true; });
  const result = await waitFor(page, 'result', (st) => st.result, 600);
  let resultFrames = null;
  if (check(result !== null, '?autoplay plays a match to its result')) {
    await sleep(1500);
    await page.screenshot({ path: join(shots, 'result.png') });
    // A match later the pace has long settled: what a player sees once the page has found its footing.
    resultFrames = await frameTimes(page, 4000);
  }

  const download = [...served.values()].reduce((a, b) => a + b, 0);
  const files = [...served.keys()].map((f) => `${f.slice(site.length + 1)} ${(statSync(f).size / 1e6).toFixed(2)} MB`);
  console.log(`download: ${(download / 1e6).toFixed(2)} MB gzip-compressed (${files.join(', ')})`);
  console.log(`first menu frame: ${toMenu.toFixed(1)} s`);
  for (const [what, times] of [['menu', menuFrames], ['bowling', views.bowling], ['batting', views.batting],
    ['result, a match later', resultFrames]]) {
    if (!times) continue;
    console.log(`frame times, ${what}: ${times.length} frames, median ${percentile(times, 0.5).toFixed(1)} ms, ` +
      `95th ${percentile(times, 0.95).toFixed(1)} ms`);
  }
  console.log(`3D view's share of the canvas as frames were timed: ${[...sharesSeen].join(', ')}`);
  const errors = log.filter((l) => /page error|Aborted|RuntimeError/.test(l));
  check(errors.length === 0, `no error in the page${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);
  if (failures) console.log(log.slice(-40).join('\n'));
  await browser.close();
  server.close();
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
