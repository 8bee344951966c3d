// The solver in the player's hand on a phone-sized page: the hint pointing at a shortest win's
// first move, the win panel with moves, par and stars, and the best solution's replay, each read
// from window.ringlet.state().level.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import * as h from './harness.mjs';

describe('the hint, the stars and the replay on a phone', () => {
  const suite = h.phoneSuite();
  let page;

  before(async () => {
    page = await h.openGame(suite.context, suite.server.url, 'level=2');
    await h.waitBoardStill(page);
  });

  test('the hint points at the source pole, then the target, and spends one stock', async () => {
    let s = await h.state(page);
    assert.equal(s.level.hint.stock, 2);
    await h.tapControl(page, 'Hint');
    await h.until(page, () => window.ringlet.state().level.hint.answer === 'move');
    s = await h.state(page);
    assert.deepEqual(s.level.hint.move, [1, 3]);
    assert.equal(s.level.hint.pointing, 1);
    assert.equal(s.level.hint.stock, 1);
    console.log('screenshot: ' + (await h.screenshot(page, 'hint-pointing.png')));
    await h.tapPole(page, 1);
    assert.equal((await h.state(page)).level.hint.pointing, 3);
    await h.tapPole(page, 3);
    await h.waitBoardStill(page);
    assert.equal((await h.state(page)).level.hint.pointing, null);
  });

  test('the win panel says the moves against par with their stars', async () => {
    const solution = h.levelFile(2).solution.slice(1);
    for (const [from, to] of solution) {
      await h.tapPole(page, from);
      await h.tapPole(page, to);
      await h.waitBoardStill(page);
    }
    await page.waitForFunction(() => window.ringlet.state().board.screens.WinPanel, null, { polling: 100 });
    const s = await h.state(page);
    assert.equal(s.level.score.movesText, 'Moves 8 \u00b7 Par 8');
    assert.equal(s.level.score.wonStars, 3);
    console.log('screenshot: ' + (await h.screenshot(page, 'win-panel-stars.png')));
  });

  test('the best solution replays to the win in par moves and changes nothing stored', async () => {
    const before = await h.prefs(page);
    await h.tapControl(page, 'WatchSolution');
    await h.until(page, () => window.ringlet.state().level.replay && window.ringlet.state().level.replay.played >= 2);
    console.log('screenshot: ' + (await h.screenshot(page, 'replay.png')));
    await page.waitForFunction(() => window.ringlet.state().board.screens.WinPanel, null, { polling: 100 });
    const s = await h.state(page);
    assert.equal(s.level.replay.played, 8);
    assert.equal(s.level.score.movesText, 'Moves 8 \u00b7 Par 8');
    assert.deepEqual(await h.prefs(page), before);
  });
});
