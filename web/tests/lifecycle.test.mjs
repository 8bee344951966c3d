// The page's visibility as the app's background and foreground (hiding saves what is unsaved
// and stops nothing the game runs), a finger held and moved, and a rotation of the phone.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import * as h from './harness.mjs';

const setHidden = h.setHidden;

describe('page visibility', () => {
  const suite = h.phoneSuite();
  let page;

  before(async () => {
    // No app-open ad fills: the return to the foreground would otherwise cover the level with one.
    page = await h.openGame(suite.context, suite.server.url, 'level=1&ad.appopen.fill=0');
    await h.waitBoardStill(page);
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

  test('a held, moving finger is the first touch: its phase and movement in buffer pixels', async () => {
    const cdp = await suite.context.newCDPSession(page);
    const at = { x: 40, y: 150 }; // an empty spot beside the top controls, over no pole
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: 1 }] });
    await h.frames(page, 2);
    let s = await h.state(page);
    assert.equal(s.touchCount, 1);
    assert.equal(s.touch.held, true);
    assert.deepEqual(s.touch.position, [at.x * h.bufferScale, at.y * h.bufferScale]);

    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: at.x + 10, y: at.y - 20, id: 1 }] });
    // The frame of the move itself: the next one already calls the finger stationary.
    s = await (await page.waitForFunction(() => {
      const now = window.ringlet.state();
      return now.touch.phase === 'Moved' && now;
    })).jsonValue();
    assert.deepEqual(s.touch.delta, [10 * h.bufferScale, -20 * h.bufferScale]);
    assert.equal(s.touchCount, 1);
    await h.frames(page, 2);
    assert.equal((await h.state(page)).touch.phase, 'Stationary');

    // A second finger while the first is held counts; it moves nothing.
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart',
      touchPoints: [{ x: at.x + 10, y: at.y - 20, id: 1 }, { x: 100, y: 650, id: 2 }],
    });
    await h.until(page, () => window.ringlet.state().touchCount === 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await h.until(page, () => window.ringlet.state().touchCount === 0);
    s = await h.state(page);
    assert.equal(s.touch.phase, 'Ended');
    assert.equal(s.touch.held, false);
    await cdp.detach();
  });

  test('a rotation resizes the buffer to the canvas at the same pixel ratio; taps still land', async () => {
    const check = async (width, height) => {
      await page.setViewportSize({ width, height });
      await h.until(page, ([w, hgt, scale]) => {
        const s = window.ringlet.state().screen;
        const r = canvas.getBoundingClientRect();
        return Math.round(r.width * scale) === s[0] && Math.round(r.height * scale) === s[1] && r.height === hgt && r.width <= w;
      }, [width, height, h.bufferScale]);
      const s = await h.state(page);
      assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), s.screen);
      return s;
    };
    const wide = await check(844, 390);
    // Landscape keeps a tall column in the middle of the page.
    assert.ok(wide.screen[0] < wide.screen[1]);
    const back = await check(h.phone.width, h.phone.height);
    assert.deepEqual(back.screen, [h.phone.width * h.bufferScale, h.phone.height * h.bufferScale]);

    await h.waitBoardStill(page);
    const counts = (s) => s.board.poles.map((p) => p.FilledPoleCount);
    const before = counts(await h.state(page));
    await h.tapPole(page, 1);
    await h.tapPole(page, 0);
    await h.waitBoardStill(page);
    const after = await h.state(page);
    // Pole 1's red ring went onto pole 0's reds.
    assert.deepEqual(counts(after), [before[0] + 1, before[1] - 1, ...before.slice(2)]);
    assert.equal(after.invariants, '');
    assert.deepEqual(page.errors, []);
  });

  test('a cancelled touch on a screen control does not press it', async () => {
    const restart = (await page.evaluate(() => window.ringlet.controls())).find((c) => c.name === 'Restart');
    const cdp = await suite.context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: restart.x, y: restart.y, id: 1 }] });
    await h.frames(page, 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await h.frames(page, 4);
    const names = (await page.evaluate(() => window.ringlet.controls())).map((c) => c.name);
    assert.ok(!names.includes('ConfirmRestart'), 'the restart panel opened: ' + names.join(', '));
    assert.equal((await h.state(page)).touchCount, 0);
    await cdp.detach();

    // The same press, let go: the panel opens.
    await h.tapControl(page, 'Restart');
    await h.until(page, () => window.ringlet.controls().some((c) => c.name === 'ConfirmRestart'));
  });
});
