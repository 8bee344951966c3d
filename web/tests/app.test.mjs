// The page as an app: the browser's own install check finds nothing missing, a second start
// plays without the network, a new build waits for the next start instead of replacing a
// running level, a file unlike its hash keeps the worker out, the screen is kept on while a level is open, storage is asked to be kept once
// a level is won, and without service workers the page runs as before.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import * as h from './harness.mjs';

// A fresh browser profile for a test that needs one (a service worker stays in its profile).
async function freshPhone(t) {
  const profile = h.newProfileDir();
  const context = await h.launchPhone(profile);
  t.after(async () => {
    await context.close();
    h.removeProfileDir(profile);
  });
  return context;
}

// Waits for the worker to have cached this build and to be active; returns the cache's files.
async function offlineReady(page) {
  return page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    const names = (await caches.keys()).filter((k) => k.startsWith('ringlet-'));
    const files = [];
    for (const name of names)
      for (const r of await (await caches.open(name)).keys()) files.push(new URL(r.url).pathname.slice(1));
    return { active: reg.active && reg.active.state, caches: names, files: files.sort() };
  });
}

// The files the built worker names, in its own list (as the template writes it, or shrunk).
function workerFiles(dir) {
  const text = readFileSync(join(dir, 'sw.js'), 'utf8');
  return [...text.matchAll(/\[\s*['"]([^'"]+)['"],\s*['"]([0-9a-f]{64})['"]\s*\]/g)].map((m) => m[1]);
}

describe('the page as an app', () => {
  const suite = h.phoneSuite({ launch: false });

  test('the browser finds it installable: manifest, painted icons and service worker', async (t) => {
    const context = await freshPhone(t);
    const page = await h.openGame(context, suite.server.url);
    await offlineReady(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const m = JSON.parse(manifest.data);
    assert.equal(m.orientation, 'portrait');
    assert.match(m.display, /^(standalone|fullscreen)$/);
    // Each icon is a PNG of the size it claims, opaque to its corners (a launcher crops it).
    const icons = await page.evaluate(async (list) => {
      const out = [];
      for (const icon of list) {
        const blob = await (await fetch(icon.src)).blob();
        const bitmap = await createImageBitmap(blob);
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = canvas.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        const corner = g.getImageData(0, 0, 1, 1).data;
        out.push({ sizes: icon.sizes, type: blob.type, got: `${bitmap.width}x${bitmap.height}`, cornerAlpha: corner[3] });
      }
      return out;
    }, m.icons);
    assert.ok(icons.some((i) => i.got === '192x192') && icons.some((i) => i.got === '512x512'), JSON.stringify(icons));
    for (const i of icons) {
      assert.equal(i.got, i.sizes);
      assert.equal(i.type, 'image/png');
      assert.equal(i.cornerAlpha, 255);
    }
    assert.deepEqual(page.errors, []);
  });

  test('offline: the second start comes from the worker, and level 1 is won without the network', async (t) => {
    // A server of its own, stopped half-way; an answering stand-in takes its port to see what
    // still asks for it.
    const server = await h.serve();
    const context = await freshPhone(t);
    const page = await h.openGame(context, server.url, 'level=1');
    const ready = await offlineReady(page);
    assert.equal(ready.active, 'activated');
    assert.equal(ready.caches.length, 1);
    assert.deepEqual(ready.files, workerFiles(h.siteDir).sort());

    await server.close();
    const seen = [];
    const standIn = createServer((req, res) => {
      seen.push(req.url);
      res.writeHead(503);
      res.end();
    });
    await new Promise((ok) => standIn.listen(server.port, '127.0.0.1', ok));
    t.after(() => new Promise((ok) => standIn.close(ok)));

    const failed = [];
    page.on('requestfailed', (r) => failed.push(r.url()));
    const fromNetwork = [];
    page.on('response', (r) => {
      if (!r.fromServiceWorker() && r.url().startsWith(server.url)) fromNetwork.push(r.url());
    });
    await page.reload();
    await h.waitStarted(page);
    assert.equal((await h.state(page)).scene, 'Level 1');
    assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
    await h.playToWin(page, 1);
    assert.equal((await h.prefs(page)).Level, 2);
    // The browser may look for a newer worker (and find none): nothing else reached the port.
    assert.deepEqual(seen.filter((u) => u !== '/sw.js'), []);
    assert.deepEqual(fromNetwork, []);
    assert.deepEqual(failed, []);
    assert.deepEqual(page.errors, []);
  });

  test('a new build served while a level is open waits for the next start, then replaces the old', async (t) => {
    const dir = mkdtempSync(join(tmpdir(), 'ringlet-site-'));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    cpSync(h.siteDir, dir, { recursive: true });
    const server = await h.serve(dir);
    t.after(() => server.close());
    const context = await freshPhone(t);
    let page = await h.openGame(context, server.url);
    await offlineReady(page);
    // The first start ran without a worker; the second is the worker's.
    await page.goto(server.url + '?level=1');
    await h.waitStarted(page);
    const first = await offlineReady(page);
    await page.evaluate(() => (window.__sameRun = true));

    // The next build: another page file, so another list of hashes and another worker.
    const html = readFileSync(join(dir, 'index.html'), 'utf8');
    writeFileSync(join(dir, 'index.html'), html.replace('<head>', '<head>\n<meta name="ringlet-build" content="next">'));
    execFileSync('cmake', [`-DSITE=${dir}`, `-DFILES=${workerFiles(dir).join(',')}`,
      `-DTEMPLATE=${join(h.repo, 'web/sw.js')}`, '-P', join(h.repo, 'web/precache.cmake')]);

    const waiting = await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      await reg.update();
      const w = reg.installing || reg.waiting;
      if (w && w.state !== 'installed')
        await new Promise((ok) => w.addEventListener('statechange', () => w.state !== 'installing' && ok()));
      return { waiting: reg.waiting && reg.waiting.state, controllerIsActive: navigator.serviceWorker.controller === reg.active };
    });
    assert.deepEqual(waiting, { waiting: 'installed', controllerIsActive: true });
    // The running level goes on with its own build's files.
    assert.equal(await page.evaluate(() => window.__sameRun), true);
    assert.equal(await page.evaluate(() => fetch('index.html').then((r) => r.text()).then((t) => t.includes('ringlet-build'))), false);
    assert.equal((await h.state(page)).scene, 'Level 1');
    await h.playToWin(page, 1);
    assert.deepEqual((await offlineReady(page)).caches.length, 2);

    // The next start: with no page of the old build open, the new one takes over alone (the
    // browser lets the old one go a moment after its last page has closed).
    await page.close();
    let starts = 0;
    for (;;) {
      page = await h.openGame(context, server.url);
      ++starts;
      if ((await page.locator('meta[name="ringlet-build"]').count()) === 1) break;
      assert.ok(starts < 20, 'the new build never took over');
      await page.close();
      await new Promise((ok) => setTimeout(ok, 500));
    }
    const now = await offlineReady(page);
    assert.equal(now.caches.length, 1);
    assert.notEqual(now.caches[0], first.caches[0]);
    assert.deepEqual(page.errors, []);
  });

  test('a server half-way through an update (a file unlike its hash) gets nothing kept, and the page plays on', async (t) => {
    const dir = mkdtempSync(join(tmpdir(), 'ringlet-site-'));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    cpSync(h.siteDir, dir, { recursive: true });
    writeFileSync(join(dir, 'ringlet.css'), readFileSync(join(dir, 'ringlet.css'), 'utf8') + '\n/* the next build */\n');
    const server = await h.serve(dir);
    t.after(() => server.close());
    const context = await freshPhone(t);
    const page = h.watchConsole(await context.newPage());
    // The registration of a worker whose install fails goes at once: the page's own is kept.
    await page.addInitScript(() => {
      const register = ServiceWorkerContainer.prototype.register;
      ServiceWorkerContainer.prototype.register = function (...args) {
        return (window.__registered = register.apply(this, args));
      };
    });
    await page.goto(server.url + '?level=1');
    await h.waitStarted(page);
    await h.until(page, () => !!window.__registered);
    const outcome = await page.evaluate(async () => {
      const reg = await window.__registered;
      // No worker left on it: its install has failed already.
      const w = reg.installing || reg.waiting || reg.active;
      while (w && w.state !== 'redundant' && w.state !== 'activated') await new Promise((ok) => setTimeout(ok, 50));
      return { worker: w ? w.state : 'redundant', caches: (await caches.keys()).filter((k) => k.startsWith('ringlet-')) };
    });
    assert.deepEqual(outcome, { worker: 'redundant', caches: [] });
    await h.playToWin(page, 1);
    assert.deepEqual(page.errors, []);
  });

  // A wake lock and a storage that answer as a browser's would, and count what the page asks.
  function fakeDeviceApis() {
    window.__asked = { wake: 0, persist: 0 };
    window.__locks = [];
    const wakeLock = {
      request(type) {
        window.__asked.wake++;
        const lock = new EventTarget();
        lock.type = type;
        lock.released = false;
        lock.release = () => {
          if (!lock.released) {
            lock.released = true;
            lock.dispatchEvent(new Event('release'));
          }
          return Promise.resolve();
        };
        window.__locks.push(lock);
        return Promise.resolve(lock);
      },
    };
    Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => wakeLock });
    const storage = navigator.storage;
    storage.persisted = () => Promise.resolve(false);
    storage.persist = () => {
      window.__asked.persist++;
      return Promise.resolve(true);
    };
  }
  const held = (page) => page.evaluate(() => window.__locks.filter((l) => !l.released).length);
  const asked = (page) => page.evaluate(() => window.__asked);

  test('the screen is kept on while a level is open, again when the page shows again; storage is asked to be kept at the win', async (t) => {
    const context = await freshPhone(t);
    const page = h.watchConsole(await context.newPage());
    await page.addInitScript(fakeDeviceApis);
    await page.goto(suite.server.url + '?level=1');
    await h.waitStarted(page);
    await h.until(page, () => window.__locks.some((l) => !l.released));
    assert.equal(await held(page), 1);

    // Hidden, the browser lets go of the lock; shown again, the page takes it again.
    await h.setHidden(page, true);
    await page.evaluate(() => window.__locks.forEach((l) => l.release()));
    await h.frames(page, 2);
    assert.equal(await held(page), 0);
    assert.equal((await asked(page)).wake, 1);
    await h.setHidden(page, false);
    await h.until(page, () => window.__locks.some((l) => !l.released));
    assert.equal((await asked(page)).wake, 2);

    assert.equal((await asked(page)).persist, 0);
    await h.playToWin(page, 1);
    await h.until(page, () => window.__asked.persist > 0);
    // The next level keeps the same lock; a second win asks nothing more.
    await h.tapControl(page, 'NextLevel');
    await page.waitForFunction(() => window.ringlet.state().scene === 'Level 2', null, { polling: 50 });
    assert.equal(await held(page), 1);
    assert.deepEqual(await asked(page), { wake: 2, persist: 1 });

    // Leaving for the menu lets the screen sleep.
    await h.tapControl(page, 'Pause');
    await h.tapControl(page, 'Home');
    await h.tapControl(page, 'HomeAndLoseLife');
    await page.waitForFunction(() => window.ringlet.state().scene === 'MainMenu', null, { polling: 50 });
    assert.equal(await held(page), 0);
    assert.deepEqual(page.errors, []);
  });

  test('without service workers, wake lock or storage persistence the page plays as before', async (t) => {
    const context = await freshPhone(t);
    const page = h.watchConsole(await context.newPage());
    // As on an address that is not secure (or file://): the browser offers none of them.
    await page.addInitScript(() => {
      for (const name of ['serviceWorker', 'wakeLock'])
        Object.defineProperty(Navigator.prototype, name, { configurable: true, get: () => undefined });
      delete StorageManager.prototype.persist;
    });
    await page.goto(suite.server.url + '?level=1');
    await h.waitStarted(page);
    await h.playToWin(page, 1);
    assert.equal((await h.prefs(page)).Level, 2);
    assert.equal(await page.evaluate(() => caches.keys().then((k) => k.length)), 0);
    assert.deepEqual(page.errors, []);
  });
});

