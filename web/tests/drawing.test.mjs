// How the page draws on the device it finds: a software WebGL renderer (headless Chromium's
// SwiftShader here) gets no antialiasing and a smaller buffer, chosen before the game's context
// is made; ?draw=full keeps the full picture, ?draw=light asks for the light one.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import * as h from './harness.mjs';

describe('drawing by what the device can do', () => {
  const suite = h.phoneSuite();

  const drawing = (page) =>
    page.evaluate(() => {
      const gl = canvas.getContext('webgl');
      return {
        noted: window.ringlet.drawing,
        renderer: window.ringlet.renderer || '',
        antialias: gl.getContextAttributes().antialias,
        buffer: [canvas.width, canvas.height],
        css: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
      };
    });

  const cases = [
    { query: 'level=60', light: true },
    { query: 'level=60&draw=full', light: false },
    { query: 'level=1&draw=light', light: true },
  ];
  for (const { query, light } of cases)
    test(`?${query} draws ${light ? 'light' : 'in full'}`, async () => {
      const page = await h.openGame(suite.context, suite.server.url, query);
      await h.frames(page, 3);
      const d = await drawing(page);
      if (!query.includes('draw=')) assert.match(d.renderer, /swiftshader/i, 'the probe read the renderer');
      const ratio = light ? 1.5 : 2;
      assert.deepEqual(d.noted, { antialias: !light, bufferPixelRatio: ratio });
      assert.equal(d.antialias, !light);
      assert.deepEqual(d.buffer, [Math.round(d.css[0] * ratio), Math.round(d.css[1] * ratio)]);
      // Taps land where they would at any scale: the first pole is still found.
      await h.tapPole(page, 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
});
