// Frames drawn per second in headless Chromium (software WebGL), phone-sized at DPR 3, on a
// level opened from the address: the whole frame, game step and drawing, as the page runs it.
// A measurement, not a test.
//   node web/bench/frame-rate.mjs [--site DIR] [--level N|menu] [--seconds S] [--query Q]
// DIR defaults to the test build (build/web); the level to the largest shipped one; Q is added
// to the address (draw=full: the picture a fast device gets, whatever the renderer).
import { join } from 'node:path';
import * as h from '../tests/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = option('--site', join(h.repo, 'build/web/src/host/web/site'));
const menu = option('--level', '') === 'menu';
const level = menu ? 0 : Number(option('--level', '60')) || 60;
const query = option('--query', '');
const seconds = Math.max(1, Number(option('--seconds', '5')) || 5);

const server = await h.serve(site);
const profile = h.newProfileDir();
const context = await h.launchPhone(profile);
try {
  const address = [menu ? '' : 'level=' + level, query].filter(Boolean).join('&');
  const page = await h.openGame(context, server.url, address);
  // The menu comes after the boot scene's loading bar, which is not what is measured.
  if (menu) await page.waitForFunction(() => window.ringlet.state().scene !== 'Boot', null, { timeout: 60000 });
  await h.frames(page, 30); // past the first frames' set-up
  const result = await page.evaluate(async (ms) => {
    const start = window.ringlet.state().frame, t0 = performance.now();
    await new Promise((done) => setTimeout(done, ms));
    return { frames: window.ringlet.state().frame - start, ms: performance.now() - t0 };
  }, seconds * 1000);
  const buffer = await page.evaluate(() => [canvas.width, canvas.height]);
  const drawing = await page.evaluate(() => window.ringlet.drawing);
  const fps = (result.frames * 1000) / result.ms;
  const antialias = drawing ? (drawing.antialias ? ', antialiased' : ', not antialiased') : '';
  console.log(
    `${menu ? 'the menu' : 'level ' + level}${query ? ' (' + query + ')' : ''}, canvas buffer ` +
      `${buffer[0]}x${buffer[1]}${antialias} for 390x844 CSS pixels at DPR 3`,
  );
  console.log(`${result.frames} frames in ${(result.ms / 1000).toFixed(1)} s: ${fps.toFixed(1)} frames a second`);
} finally {
  await context.close();
  await server.close();
  h.removeProfileDir(profile);
}
