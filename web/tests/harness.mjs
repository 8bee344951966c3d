// Browser-test helpers: Debian's chromium through playwright-core, the built page served by
// python's http.server on 127.0.0.1, and the game's window.ringlet API.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, '..', '..');
// The site the shipped build writes (build/web-ship: ringlet.js, ringlet.wasm, the page, its
// icons and service worker); RINGLET_WEB_SITE points the tests at another build of it.
export const siteDir = process.env.RINGLET_WEB_SITE || join(repo, 'build/web-ship/src/host/web/site');
export const shotsDir = process.env.RINGLET_WEB_SHOTS || join(repo, 'build/web-ship/screenshots');
export const phone = { width: 390, height: 844, scale: 3 };
// The game draws at most two buffer pixels a CSS pixel (the page scales the canvas up), and 1.5
// where WebGL is drawn in software, as in headless Chromium (drawing.test.mjs).
export const bufferScale = Math.min(phone.scale, 1.5);

export function findChromium() {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = join(dir, name);
      try {
        accessSync(p, constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error('chromium is not on PATH (scripts/setup.sh installs it)');
}

// Serves `dir` on 127.0.0.1 at a port the system picks, so parallel runs never collide (or at
// `port`, to serve the same origin again).
export async function serve(dir = siteDir, port = 0) {
  readFileSync(join(dir, 'ringlet.wasm'), { flag: 'r' }); // fails early, with the path, when unbuilt
  const server = spawn('python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const bound = await new Promise((ok, fail) => {
    let text = '';
    const onData = (chunk) => {
      text += chunk;
      const m = /port (\d+)/.exec(text);
      if (m) ok(Number(m[1]));
    };
    server.stdout.on('data', onData);
    server.stderr.on('data', () => {}); // request lines
    server.on('exit', (code) => fail(new Error('http.server exited with ' + code + ': ' + text)));
  });
  return {
    url: `http://127.0.0.1:${bound}/`,
    port: bound,
    close: () => new Promise((ok) => {
      if (server.exitCode !== null) return ok();
      server.on('exit', ok);
      server.kill('SIGTERM');
    }),
  };
}

export function newProfileDir() {
  return mkdtempSync(join(tmpdir(), 'ringlet-chromium-'));
}

export function removeProfileDir(dir) {
  rmSync(dir, { recursive: true, force: true });
}

// A phone-sized browser with touch on a profile folder of its own; the same folder again is
// a second launch of the same browser.
export async function launchPhone(profileDir, extra = {}) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
    // Audio waits for a gesture, as on a phone, whatever headless Chromium would allow.
    '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launchPersistentContext(profileDir, {
    executablePath: findChromium(),
    headless: true,
    hasTouch: true,
    isMobile: true,
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.scale,
    args,
    ...extra,
  });
}

// A describe block's browser: registers its before hook (the page served, then, unless launch is
// false, a new profile folder and a phone browser on it) and its after hook (that browser closed,
// the server stopped, the folder removed). The object it returns holds server, profile and context
// once before has run; a test that launches a browser of its own keeps it in context (and its
// folder in profile), so the after hook closes whatever is open at the end.
export function phoneSuite({ launch = true } = {}) {
  const suite = { server: null, profile: null, context: null };
  before(async () => {
    suite.server = await serve();
    if (!launch) return;
    suite.profile = newProfileDir();
    suite.context = await launchPhone(suite.profile);
  });
  after(async () => {
    await suite.context?.close();
    await suite.server?.close();
    if (suite.profile) removeProfileDir(suite.profile);
  });
  return suite;
}

// The game's page with every console line kept: page.lines (all), page.errors (error level
// and uncaught exceptions).
export async function openPage(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  watchConsole(page);
  await page.goto(url);
  return page;
}

export function watchConsole(page) {
  if (page.lines) return page;
  page.lines = [];
  page.errors = [];
  page.on('console', (m) => {
    page.lines.push({ type: m.type(), text: m.text() });
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push('uncaught: ' + e.message));
  page.on('response', (r) => {
    if (r.status() >= 400) page.errors.push(`HTTP ${r.status()} for ${r.url()}`);
  });
  return page;
}

// Opens the game and waits for its first drawn frame.
export async function openGame(context, baseUrl, query = '') {
  const page = await openPage(context, baseUrl + (query ? '?' + query : ''));
  await waitStarted(page);
  return page;
}

export async function waitStarted(page) {
  await page.waitForFunction(() => window.ringlet && window.ringlet.firstFrameAt > 0 && window.ringlet.state);
}

export const state = (page) => page.evaluate(() => window.ringlet.state());
export const prefs = (page) => page.evaluate(() => window.ringlet.prefs());
export const storedText = (page) => page.evaluate(() => localStorage.getItem('ringlet.prefs'));

// Headless Chromium never hides a page by itself: the test sets what the page sees, then tells it.
export function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Waits for frames to pass, so input given now has been handled.
export async function frames(page, n = 3) {
  const start = (await state(page)).frame;
  await page.waitForFunction((f) => window.ringlet.state().frame >= f, start + n);
}

export async function until(page, fn, arg) {
  await page.waitForFunction(fn, arg, { polling: 50 });
}

export async function tapPole(page, index) {
  const at = await page.evaluate((i) => window.ringlet.polePoint(i), index);
  if (!at) throw new Error('pole ' + index + ' is not on the screen');
  await page.touchscreen.tap(at.x, at.y);
  await frames(page, 2);
}

export async function tapControl(page, name) {
  const found = (await page.evaluate(() => window.ringlet.controls())).filter((c) => c.name === name && c.reachable);
  if (found.length !== 1) throw new Error(`${found.length} reachable controls named ${name}`);
  await page.touchscreen.tap(found[0].x, found[0].y);
  await frames(page, 2);
}

// No ring is lifted, flying or landing.
export function boardStill(s) {
  const b = s.board;
  if (!b.game || b.game.Upward) return false;
  return b.poles.every((p) => !p.receving && !p.moving && !p.isExpanding);
}

export async function waitBoardStill(page) {
  await page.waitForFunction(() => {
    const b = window.ringlet.state().board;
    return b.game && !b.game.Upward && b.poles.every((p) => !p.receving && !p.moving && !p.isExpanding);
  }, null, { polling: 50 });
}

export function levelFile(n) {
  return JSON.parse(readFileSync(join(repo, 'data/levels', `level-${String(n).padStart(3, '0')}.json`), 'utf8'));
}

// Plays a level by its stored solution through taps on the poles, up to the win panel.
export async function playToWin(page, n) {
  const level = levelFile(n);
  await waitBoardStill(page);
  for (const [from, to] of level.solution) {
    await tapPole(page, from);
    await tapPole(page, to);
    await waitBoardStill(page);
    const s = await state(page);
    if (s.invariants) throw new Error('board invariant broken: ' + s.invariants);
  }
  await page.waitForFunction(() => window.ringlet.state().board.screens.WinPanel, null, { polling: 100 });
}

export async function screenshot(page, name) {
  mkdirSync(shotsDir, { recursive: true });
  const path = join(shotsDir, name);
  await page.screenshot({ path });
  return path;
}

// Reads the store's saved text form: "i <key> <n>", "f <key> <hex bits>", "s <key> <text>".
export function decodeStored(text) {
  const out = {};
  for (const line of (text || '').split('\n')) {
    const m = /^([ifs]) (\S+) (.*)$/.exec(line);
    if (!m) continue;
    const key = decodeURIComponent(m[2]);
    if (m[1] === 'i') out[key] = Number(m[3]);
    else if (m[1] === 's') out[key] = decodeURIComponent(m[3]);
    else out[key] = m[3];
  }
  return out;
}
