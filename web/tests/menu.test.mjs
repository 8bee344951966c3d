// The menu on a phone: the page's loading screen hands over to the boot scene without a jump,
// the boot scene opens the map, a finger drag lifts the map's camera and it springs back when
// the finger lifts, and play by touch opens the level.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import * as h from './harness.mjs';

// The store's saved text for these values, as the game writes it (header, one line a value, an
// end line with the count and the CRC-32 of what came before).
// Keys holding floats (every other value here is an integer).
const floatKeys = new Set(['mapY']);
function storedPrefs(values) {
  let text = 'RINGLET-PREFS 1\n';
  for (const [key, v] of Object.entries(values).sort(([a], [b]) => (a < b ? -1 : 1))) {
    if (!floatKeys.has(key)) text += `i ${key} ${v}\n`;
    else {
      const bits = new DataView(new ArrayBuffer(4));
      bits.setFloat32(0, v);
      text += `f ${key} ${bits.getUint32(0).toString(16).toUpperCase().padStart(8, '0')}\n`;
    }
  }
  let crc = ~0;
  for (const byte of Buffer.from(text)) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  const sum = ((~crc) >>> 0).toString(16).toUpperCase().padStart(8, '0');
  return text + `end ${Object.keys(values).length} ${sum}\n`;
}

describe('the menu on a phone', () => {
  const suite = h.phoneSuite();
  let page;

  before(async () => {
    page = h.watchConsole(await suite.context.newPage());
  });

  test('the loading screen hands over to the boot scene where its bar stopped', async () => {
    let release;
    const held = new Promise((ok) => (release = ok));
    await page.route('**/ringlet.wasm', async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(suite.server.url);
    await page.locator('#loading').waitFor({ state: 'visible' });
    // The page's screen covers the canvas's box exactly.
    const boxes = await page.evaluate(() => {
      const r = (e) => e.getBoundingClientRect().toJSON();
      return { screen: r(document.querySelector('#loading .screen')), canvas: r(document.getElementById('canvas')) };
    });
    for (const k of ['x', 'y', 'width', 'height']) assert.ok(Math.abs(boxes.screen[k] - boxes.canvas[k]) < 0.5, k);
    console.log('screenshot: ' + (await h.screenshot(page, 'boot-page.png')));
    release();
    await h.waitStarted(page);
    assert.equal((await h.state(page)).scene, 'Boot');
    const pageBar = await page.evaluate(() => parseFloat(document.querySelector('#loading .fill').style.width));
    assert.ok(Math.abs(pageBar - 20) < 0.01, 'the page left its bar at ' + pageBar + '%');
    await page.locator('#loading').waitFor({ state: 'hidden' });
    console.log('screenshot: ' + (await h.screenshot(page, 'boot.png')));
    page.unroute('**/ringlet.wasm');
  });

  test('after its 8 s the boot scene opens the map with the token jumping to platform 2', async () => {
    await page.waitForFunction(() => window.ringlet.state().scene === 'MainMenu', null, { timeout: 20000, polling: 100 });
    await page.waitForTimeout(600);
    console.log('screenshot: ' + (await h.screenshot(page, 'menu-first-visit.png')));
    const stored = await h.prefs(page);
    assert.equal(stored.Session, 1);
    assert.deepEqual(page.errors, []);
  });

  test('a finger dragged down lifts the camera, and it springs back when the finger lifts', async () => {
    const start = (await h.state(page)).camera[1];
    const cdp = await suite.context.newCDPSession(page);
    const x = 195, y = 360;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await h.frames(page, 2);
    for (let i = 1; i <= 12; ++i) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: y + 25 * i, id: 1 }] });
      await h.frames(page, 1);
    }
    const held = (await h.state(page)).camera[1];
    assert.ok(held > start + 0.2, `camera at ${held}, started at ${start}`);
    assert.ok(held <= start + 5 + 1e-4, `camera at ${held}, at most 5 above ${start}`);
    console.log('screenshot: ' + (await h.screenshot(page, 'menu-dragged.png')));
    // Still held: no spring back while the finger stays.
    await page.waitForTimeout(300);
    assert.equal((await h.state(page)).camera[1], held);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForFunction((y0) => Math.abs(window.ringlet.state().camera[1] - y0) < 1e-4, start, {
      timeout: 3000,
      polling: 50,
    });
    assert.equal((await h.state(page)).scene, 'MainMenu');
  });

  test('play by touch opens the level it shows', async () => {
    await h.tapControl(page, 'PlayButton');
    await page.waitForFunction(() => window.ringlet.state().scene === 'Level 1', null, { timeout: 5000, polling: 50 });
    assert.equal((await h.state(page)).index, 2);
    assert.deepEqual(page.errors, []);
  });

  // A player's store at level 12 (the map where twelve visits have left it) and past the
  // numbered part of the map.
  for (const [name, values, scene] of [
    ['menu-level-12.png', { Level: 12, Session: 1, mapY: -14 }, 'Level 12'],
    ['menu-level-52.png', { Level: 52, Session: 1, mapY: -14 }, 'Level 52'],
  ]) {
    test(`${name}: the map at stored level ${values.Level}, and play opens ${scene}`, async () => {
      const dir = h.newProfileDir();
      const phone = await h.launchPhone(dir);
      try {
        const p = h.watchConsole(await phone.newPage());
        await p.addInitScript((text) => {
          if (!sessionStorage.getItem('seeded')) {
            localStorage.setItem('ringlet.prefs', text);
            sessionStorage.setItem('seeded', '1');
          }
        }, storedPrefs(values));
        // A returning player's launch brings an app-open ad; this look at the map goes without.
        await p.goto(suite.server.url + '?ad.appopen.fill=0');
        await p.waitForFunction(() => window.ringlet?.state?.()?.scene === 'MainMenu', null, { timeout: 25000, polling: 100 });
        await p.waitForTimeout(3500); // the journey and the map's shift are over
        console.log('screenshot: ' + (await h.screenshot(p, name)));
        await h.tapControl(p, 'PlayButton');
        await p.waitForFunction((n) => window.ringlet.state().scene === n, scene, { timeout: 5000, polling: 50 });
        assert.deepEqual(p.errors, []);
      } finally {
        await phone.close();
        h.removeProfileDir(dir);
      }
    });
  }
});
