// The saved counters in localStorage: a win, a next level and a restart through the game's own
// buttons, then a reload and a second launch of the browser keep them; a damaged saving falls
// back to the last good one with an error line, is kept aside, and the game still starts.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import * as h from './harness.mjs';

const counters = ['Level', 'Lives', 'Currency', 'UndoCount', 'NewPole'];
const pick = (prefs) => Object.fromEntries(counters.filter((k) => k in prefs).map((k) => [k, prefs[k]]));

describe('saved counters', () => {
  const suite = h.phoneSuite();
  let page, saved;

  test('a win, the next level and a restart change them', async () => {
    page = await h.openGame(suite.context, suite.server.url, 'level=1');
    await h.playToWin(page, 1);
    await h.tapControl(page, 'NextLevel');
    await h.until(page, () => window.ringlet.state().scene === 'Level 2');
    await h.waitBoardStill(page);
    const before = await h.prefs(page);
    assert.equal(before.Level, 2);

    await h.tapControl(page, 'Restart');
    await h.until(page, () => window.ringlet.controls().some((c) => c.name === 'ConfirmRestart' && c.reachable));
    const frameBefore = (await h.state(page)).frame;
    await h.tapControl(page, 'ConfirmRestart');
    // The level scene is built anew, costing a life.
    await h.until(page, (f) => {
      const s = window.ringlet.state();
      return s.scene === 'Level 2' && s.frame > f && s.board.game && !s.board.screens.WinPanel;
    }, frameBefore);
    await h.until(page, (lives) => window.ringlet.prefs().Lives === lives - 1, before.Lives ?? 5);
    saved = pick(await h.prefs(page));
    assert.equal(saved.Level, 2);
    assert.deepEqual(page.errors, []);
  });

  test('a reload keeps them', async () => {
    await page.reload();
    await h.waitStarted(page);
    assert.deepEqual(pick(await h.prefs(page)), saved);
    assert.deepEqual(pick(h.decodeStored(await h.storedText(page))), saved);
  });

  test('closing the page, then the browser, and a second launch keep them', async () => {
    // A value written without a save: leaving the page is the app quitting, which saves it.
    await page.evaluate(() => window.ringlet.setUnsavedInt('UnsavedAtClose', 7));
    await page.close();
    await suite.context.close();
    suite.context = await h.launchPhone(suite.profile);
    page = await h.openGame(suite.context, suite.server.url);
    assert.equal((await h.state(page)).scene, 'Boot');
    const prefs = await h.prefs(page);
    assert.deepEqual(pick(prefs), saved);
    assert.equal(prefs.UnsavedAtClose, 7);
    assert.deepEqual(page.errors, []);
  });

  test('a damaged saving falls back to the last good one with an error line, kept aside', async () => {
    const damaged = 'RINGLET-PREFS 1\ni Level 9\nend 1 00000000\n';
    await suite.context.addInitScript((text) => {
      // Once, in the next page only: the page's own flush on leaving would overwrite it otherwise.
      if (sessionStorage.getItem('ringlet.test.damage') === '1') {
        sessionStorage.removeItem('ringlet.test.damage');
        localStorage.setItem('ringlet.prefs', text);
      }
    }, damaged);
    await page.evaluate(() => sessionStorage.setItem('ringlet.test.damage', '1'));
    page.errors.length = 0;
    await page.reload();
    await h.waitStarted(page);
    assert.equal(page.errors.length, 1, page.errors.join('\n'));
    assert.match(page.errors[0], /Preferences in localStorage\["ringlet\.prefs"\] are damaged \(bad checksum\), kept as localStorage\["ringlet\.prefs\.bad-\d{8}-\d{6}"\]; the last good save in localStorage\["ringlet\.prefs\.last"\] is used/);
    assert.equal((await h.prefs(page)).Level, saved.Level);
    const copies = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('ringlet.prefs.bad-')));
    assert.equal(copies.length, 1);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), copies[0]), damaged);
    await h.frames(page, 5);
  });
});
