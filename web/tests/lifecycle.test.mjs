// The page's visibility as the app's background and foreground: hiding saves what is unsaved
// and stops nothing the game runs; on return the level plays on.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import * as h from './harness.mjs';

// Headless Chromium never hides a page by itself: the test sets what the page sees.
function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

describe('page visibility', () => {
  let server, profile, context, page;

  before(async () => {
    server = await h.serve();
    profile = h.newProfileDir();
    context = await h.launchPhone(profile);
    page = await h.openGame(context, server.url, 'level=1');
    await h.waitBoardStill(page);
  });

  after(async () => {
    await context?.close();
    await server?.close();
    if (profile) h.removeProfileDir(profile);
  });

  test('hiding the page saves unsaved values and pauses nothing; the level plays on after', async () => {
    await h.tapPole(page, 0);
    // Until the lift has ended: the board the same in two reads a poll apart.
    await h.until(page, () => {
      const now = JSON.stringify(window.ringlet.state().board.poles);
      const same = now === window.__lastPoles;
      window.__lastPoles = now;
      return same && window.ringlet.state().board.game.Upward;
    });
    await page.evaluate(() => window.ringlet.setUnsavedInt('HiddenProbe', 3));
    assert.equal(h.decodeStored(await h.storedText(page)).HiddenProbe, undefined);
    assert.equal((await h.state(page)).unsaved, true);

    await setHidden(page, true);
    assert.equal(h.decodeStored(await h.storedText(page)).HiddenProbe, 3);
    const hidden = await h.state(page);
    assert.equal(hidden.unsaved, false);

    // The game goes on while hidden (a phone stops drawing frames; nothing is stopped by the host).
    await h.frames(page, 10);
    const later = await h.state(page);
    assert.ok(later.time > hidden.time);
    assert.equal(later.timeScale, 1);
    assert.equal(later.board.game.Upward, true);
    assert.equal(later.board.game.FirstPole, 0);
    assert.deepEqual(later.board.poles, hidden.board.poles);

    await setHidden(page, false);
    await h.frames(page, 3);
    await h.tapPole(page, 2);
    await h.waitBoardStill(page);
    const moved = await h.state(page);
    assert.equal(moved.board.poles[2].FilledPoleCount, 1);
    assert.equal(moved.board.history.length, 1);
    assert.equal(moved.invariants, '');
    assert.deepEqual(page.errors, []);
  });
});
