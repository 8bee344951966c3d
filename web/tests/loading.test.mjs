// The page before the game runs: a progress bar while the wasm downloads, and a clear message
// instead of a blank screen when the browser lacks WebAssembly or WebGL.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import * as h from './harness.mjs';

describe('the page shell', () => {
  const suite = h.phoneSuite();

  test('shows a progress bar while the game downloads, then the game', async () => {
    const page = h.watchConsole(await suite.context.newPage());
    let release;
    const held = new Promise((ok) => (release = ok));
    await page.route('**/ringlet.wasm', async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(suite.server.url + '?level=1');
    const loading = page.locator('#loading');
    await loading.waitFor({ state: 'visible' });
    assert.equal(await page.locator('#loading .bar').isVisible(), true);
    const fill = await page.locator('#loading .fill').evaluate((e) => parseFloat(e.style.width));
    assert.ok(fill > 0 && fill < 100, 'bar at ' + fill + '%');
    console.log('screenshot: ' + (await h.screenshot(page, 'loading.png')));

    release();
    await h.waitStarted(page);
    await loading.waitFor({ state: 'hidden' });
    assert.equal((await h.state(page)).scene, 'Level 1');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('?level=20 opens the twentieth level, and its screen says so', async () => {
    const page = h.watchConsole(await suite.context.newPage());
    await page.goto(suite.server.url + '?level=20');
    await h.waitStarted(page);
    await h.frames(page, 2);
    const s = await h.state(page);
    assert.equal(s.index, 21);
    assert.equal(s.levelText, 'Level 20');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  const missing = [
    {
      what: 'WebAssembly',
      init: () => {
        delete window.WebAssembly;
      },
      message: /WebAssembly is missing/,
    },
    {
      what: 'WebGL',
      init: () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
        };
      },
      message: /WebGL is switched off or missing/,
    },
  ];
  for (const c of missing) {
    test(`without ${c.what} says so instead of loading`, async () => {
      const page = h.watchConsole(await suite.context.newPage());
      await page.addInitScript(c.init);
      const wasm = [];
      page.on('request', (r) => r.url().endsWith('.wasm') && wasm.push(r.url()));
      await page.goto(suite.server.url);
      const problem = page.locator('#problem');
      await problem.waitFor({ state: 'visible' });
      assert.match(await problem.innerText(), c.message);
      assert.equal(await page.locator('#loading').isVisible(), false);
      assert.deepEqual(wasm, []);
      console.log('screenshot: ' + (await h.screenshot(page, `no-${c.what.toLowerCase()}.png`)));
      await page.close();
    });
  }

  for (const level of ['0', '999', 'two', '1;rm']) {
    test(`?level=${level} names no level: the game starts at the boot scene with an error line`, async () => {
      const page = h.watchConsole(await suite.context.newPage());
      await page.goto(suite.server.url + '?level=' + encodeURIComponent(level));
      await h.waitStarted(page);
      assert.equal((await h.state(page)).scene, 'Boot');
      assert.equal(page.errors.length, 1, page.errors.join('\n'));
      assert.match(page.errors[0], /level number/);
      await page.close();
    });
  }
});
