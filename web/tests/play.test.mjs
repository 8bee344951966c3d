// A level played by touch on a phone-sized page: from the first tap to the win panel, with
// the taps that must change nothing, the mouse, haptic pulses, the audio unlock and screenshots.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import * as h from './harness.mjs';

describe('a level on a phone', () => {
  const suite = h.phoneSuite();
  let page;

  before(async () => {
    await suite.context.addInitScript(() => {
      // Keeps every haptic pulse the game asks for (headless Chromium has no vibration motor).
      window.__pulses = [];
      const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : () => true;
      navigator.vibrate = (ms) => {
        window.__pulses.push(ms);
        return vibrate(ms);
      };
      // Keeps every audio context the page makes, to suspend them as a phone starts them.
      window.__audioContexts = [];
      const Native = window.AudioContext;
      window.AudioContext = class extends Native {
        constructor(...args) {
          super(...args);
          window.__audioContexts.push(this);
        }
      };
      // Keeps every sound started, with its length and where it goes.
      window.__sounds = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        window.__sounds.push({ seconds: this.buffer ? this.buffer.duration : 0, context: this.context });
        return start.apply(this, args);
      };
    });
    page = await h.openGame(suite.context, suite.server.url, 'level=1');
    await h.waitBoardStill(page);
  });

  test('opens the level named in the address on a page-sized buffer of at most two pixels a CSS pixel', async () => {
    const s = await h.state(page);
    assert.equal(s.scene, 'Level 1');
    assert.equal(s.index, 2);
    // 390x844 CSS pixels at a device pixel ratio of 3, drawn at 1.5 (software WebGL) and scaled up by the page.
    assert.deepEqual(s.screen, [h.phone.width * h.bufferScale, h.phone.height * h.bufferScale]);
    const buffer = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(buffer, s.screen);
    assert.equal(s.invariants, '');
    // The loading screen fades for 400 ms after the first frame; a board still sooner than that
    // (frames drawn light) must not read the fade as a screen left up.
    await page.locator('#loading').waitFor({ state: 'hidden', timeout: 5000 });
    assert.equal(await page.locator('#loading').isVisible(), false);
    console.log('screenshot: ' + (await h.screenshot(page, 'level-1.png')));
  });

  test('a two-finger tap on a pole changes nothing; one finger then lifts; the first touch starts the audio', async () => {
    // Audio as a phone starts it: suspended until the player's first touch.
    await page.evaluate(() => Promise.all(window.__audioContexts.map((c) => c.suspend())));
    assert.equal(await page.evaluate(() => window.ringlet.audioState()), 'suspended');
    const before = (await h.state(page)).board;
    const at = await page.evaluate(() => window.ringlet.polePoint(0));
    const cdp = await suite.context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart',
      touchPoints: [{ x: at.x, y: at.y, id: 1 }, { x: at.x + 40, y: at.y + 30, id: 2 }],
    });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await h.frames(page, 4);
    const s = await h.state(page);
    assert.deepEqual(s.board.poles, before.poles);
    assert.deepEqual(s.board.game, before.game);
    assert.equal(s.touchCount, 0);
    await cdp.detach();
    await page.waitForFunction(() => window.ringlet.audioState() === 'running');

    // One finger at the same spot: exactly one pick (a second, from emulated mouse events,
    // would put the ring straight back).
    await h.tapPole(page, 0);
    await h.frames(page, 6);
    const lifted = await h.state(page);
    assert.equal(lifted.board.game.Upward, true);
    assert.equal(lifted.board.game.FirstPole, 0);
    await h.tapPole(page, 0);
    await h.waitBoardStill(page);
  });

  test('a lifted and a dropped ring sound through the one audio context the page resumed', async () => {
    const before = await page.evaluate(() => window.__sounds.length);
    await h.tapPole(page, 0);
    await h.frames(page, 6);
    assert.equal((await h.state(page)).board.game.Upward, true);
    await h.tapPole(page, 0);
    await h.waitBoardStill(page);
    const sounds = await page.evaluate(() =>
      window.__sounds.map((s) => ({ seconds: s.seconds, ours: window.__audioContexts.indexOf(s.context) })));
    assert.ok(sounds.length >= before + 2, `sounds started: ${sounds.length - before}`);
    for (const s of sounds.slice(before)) {
      assert.ok(s.seconds > 0);
      assert.equal(s.ours, 0);
    }
    assert.equal(await page.evaluate(() => window.__audioContexts.length), 1);
    assert.equal(await page.evaluate(() => window.ringlet.audioState()), 'running');
  });

  test('the mouse lifts a ring and puts it back', async () => {
    // Mouse presses just after a touch are the browser's copies of that touch, and are dropped.
    const t = (await h.state(page)).realtime;
    await h.until(page, (since) => window.ringlet.state().realtime > since + 1, t);
    const at = await page.evaluate(() => window.ringlet.polePoint(0));
    await page.mouse.click(at.x, at.y);
    await h.frames(page, 2);
    let s = await h.state(page);
    assert.equal(s.board.game.Upward, true);
    assert.equal(s.board.game.FirstPole, 0);
    await page.mouse.click(at.x, at.y);
    await h.waitBoardStill(page);
    s = await h.state(page);
    assert.equal(s.board.game.FirstPole, null);
  });

  test('is played by touch to the win panel, which saves the progress', async () => {
    const pulsesBefore = await page.evaluate(() => window.__pulses.length);

    await h.playToWin(page, 1);
    const s = await h.state(page);
    assert.equal(s.board.screens.WinPanel, true);
    assert.equal(s.board.game.NumberOfColorCompleted, s.board.game.NumberOfColor);
    assert.equal(s.invariants, '');
    assert.equal((await h.prefs(page)).Level, 2);

    const pulses = await page.evaluate(() => window.__pulses);
    assert.ok(pulses.length > pulsesBefore, 'the game gave haptic pulses while playing');
    for (const ms of pulses) assert.ok(ms === 5 || ms === 10, 'pulse of ' + ms + ' ms');
    console.log('screenshot: ' + (await h.screenshot(page, 'win-panel.png')));
  });

  test('wrote no error to the console', () => {
    assert.deepEqual(page.errors, []);
  });
});
