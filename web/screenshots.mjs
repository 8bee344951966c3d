// The screens of docs/screenshots in headless Chromium at 390x844, DPR 3 (web-*.png), from the
// shipped build: the boot scene and the map, level 1 before and after the first tap, a refused
// move, a 10-pole level with a ring in flight, a hidden-ring and a blocker level (with their
// first-time cards), level 60 and its extra pole, pause, both confirmations, the lives and gems
// panels and the win panel.
//   node web/screenshots.mjs [--site DIR] [--out DIR]
import { join } from 'node:path';
import { mkdirSync } from 'node:fs';
import * as h from './tests/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = option('--site', h.siteDir);
const out = option('--out', join(h.repo, 'docs/screenshots'));
mkdirSync(out, { recursive: true });

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const shot = async (page, name) => {
  await page.screenshot({ path: join(out, 'web-' + name) });
  console.log('wrote ' + join(out, 'web-' + name));
};
const press = async (page, name) => {
  const c = (await page.evaluate(() => window.ringlet.controls())).find((b) => b.name === name && b.reachable);
  if (!c) throw new Error('no control ' + name + ' to press');
  await page.touchscreen.tap(c.x, c.y);
  await h.frames(page, 3);
};
// A touch beside the board puts a first-time card away.
const touchAside = async (page) => {
  await page.touchscreen.tap(4, 300);
  await h.frames(page, 3);
};

const server = await h.serve(site);
const profile = h.newProfileDir();
const context = await h.launchPhone(profile);
try {
  let page = await h.openGame(context, server.url);
  await sleep(2500);
  await shot(page, 'boot.png');
  await sleep(8000);
  await shot(page, 'menu.png');
  page = await h.openGame(context, server.url, 'level=1');
  await h.frames(page, 20);
  await shot(page, 'level-1-start.png');
  await h.tapPole(page, 0);
  await sleep(700);
  await shot(page, 'level-1-lifted.png');

  const open = async (n) => {
    await page.goto(server.url + '?level=' + n);
    await h.waitStarted(page);
    await h.frames(page, 20);
  };
  await open(5);
  await h.tapPole(page, 0);
  await sleep(700);
  await h.tapPole(page, 1);
  await sleep(60);
  await shot(page, 'refused-move.png');
  await open(34);
  await h.tapPole(page, 0);
  await h.tapPole(page, 8);
  await sleep(150);
  await shot(page, 'flight-10-poles.png');
  await open(28);
  await shot(page, 'hidden-rings-card.png');
  await touchAside(page);
  await shot(page, 'hidden-rings.png');
  await open(27);
  await shot(page, 'blocker-card.png');
  await touchAside(page);
  await shot(page, 'blocker.png');
  await open(60);
  await shot(page, 'level-60.png');
  await press(page, 'NewPole');
  await sleep(1500);
  await shot(page, 'extra-pole.png');
  await press(page, 'Pause');
  await shot(page, 'pause.png');
  await press(page, 'Home');
  await shot(page, 'leave-confirmation.png');
  await press(page, 'CloseHome');
  await press(page, 'Resume');
  await press(page, 'Restart');
  await shot(page, 'restart-confirmation.png');
  await press(page, 'CloseRestart');
  await press(page, 'Pause');
  await press(page, 'Home');
  await press(page, 'HomeAndLoseLife');
  await sleep(1500);
  await press(page, 'Lives');
  await sleep(300);
  await shot(page, 'lives-panel.png');
  await press(page, 'Close');
  await press(page, 'Gems');
  await sleep(300);
  await shot(page, 'gems-panel.png');
  await open(1);
  await h.playToWin(page, 1);
  await sleep(500);
  await shot(page, 'win-panel.png');
} finally {
  await context.close();
  await server.close();
  h.removeProfileDir(profile);
}
