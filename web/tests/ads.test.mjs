// The ads in the browser, by touch: a rewarded undo watched to its reward, a rewarded video
// closed early (nothing granted), the interstitial closed by touch, and the consent dialog
// answered by touch and remembered on the next visit. The stand-in clients are set from the
// address (?ad.KEY=VALUE), as a player's page could be.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import * as h from './harness.mjs';

const ads = async (page) => (await h.state(page)).ads;
const waitAds = (page, fn, arg) =>
  page.waitForFunction(new Function('arg', 'const a = window.ringlet.state().ads; return (' + fn + ')(a, arg);'), arg, {
    polling: 50,
    timeout: 30000,
  });

describe('ads in a level, by touch', () => {
  const suite = h.phoneSuite();
  let page;

  before(async () => {
    page = await h.openGame(
      suite.context, suite.server.url,
      'level=5&ad.rewarded.fill=1&ad.rewarded.latency=0.5&ad.rewarded.watch=3&ad.interstitial.latency=0.5' +
        '&ad.interstitial.close=1');
    await h.waitBoardStill(page);
    await waitAds(page, '(a) => a.mediation && a.mediation.isRewardedReadyToShow');
  });

  // Until every pole takes taps again (an undo switches them off while it runs).
  const waitTapsOn = () =>
    page.waitForFunction(() => window.ringlet.state().board.poles.every((p) => !p.active || p.colliders), null, { polling: 50 });

  // A move (pole 2 onto the empty pole 3), then the undo button at stock 0.
  async function moveThenAskForUndo() {
    await waitTapsOn();
    await h.tapPole(page, 2);
    await h.tapPole(page, 3);
    await h.waitBoardStill(page);
    await page.waitForFunction(() => window.ringlet.state().board.history.length === 1, null, { polling: 50 });
    const moved = (await h.state(page)).board.poles[3].FilledPoleCount;
    await h.tapControl(page, 'Undo');
    return moved;
  }

  test('the paid undo first, then an undo watched to its reward by touch', async () => {
    await h.tapPole(page, 2);
    await h.tapPole(page, 3);
    await h.waitBoardStill(page);
    await h.tapControl(page, 'Undo'); // the one in stock
    await h.waitBoardStill(page);
    await page.waitForFunction(() => window.ringlet.state().board.poles[3].FilledPoleCount === 0);
    await waitTapsOn();
    assert.equal((await h.prefs(page)).UndoCount, 0);

    await moveThenAskForUndo();
    let a = await ads(page);
    assert.equal(a.waitingScreen.visible, true);
    await waitAds(page, '(a) => a.fullScreen === "rewarded"');
    console.log('screenshot: ' + (await h.screenshot(page, 'ads-web-rewarded.png')));
    await waitAds(page, '(a) => a.rewardEarned');
    await h.tapControl(page, 'AdCloseButton');
    await waitAds(page, '(a) => a.fullScreen === "none"');
    await page.waitForFunction(() => window.ringlet.state().board.poles[3].FilledPoleCount === 0, null, { polling: 50 });
    a = await ads(page);
    assert.equal(a.rewardsReported, 1);
    assert.equal((await h.prefs(page)).UndoCount, 0); // a video's undo spends nothing
  });

  test('a rewarded video closed early by touch grants nothing', async () => {
    await waitAds(page, '(a) => a.mediation.isRewardedReadyToShow');
    const moved = await moveThenAskForUndo();
    await waitAds(page, '(a) => a.fullScreen === "rewarded"');
    await h.tapControl(page, 'AdCloseButton'); // "Skip (no reward)"
    await waitAds(page, '(a) => a.fullScreen === "none"');
    const t = (await h.state(page)).realtime;
    await h.until(page, (since) => window.ringlet.state().realtime > since + 4, t);
    const s = await h.state(page);
    assert.equal(s.ads.rewardsReported, 1);
    assert.ok(moved > 0);
    assert.equal(s.board.poles[3].FilledPoleCount, moved); // the move stays
  });

  test('an interstitial at the restart covers the game until it is closed by touch', async () => {
    await waitAds(page, '(a) => a.mediation.interstitialReady && !a.coordinator.interstitialShown');
    await h.tapControl(page, 'Restart');
    await h.tapControl(page, 'ConfirmRestart');
    await waitAds(page, '(a) => a.fullScreen === "interstitial"');
    assert.equal((await h.prefs(page)).InterstitialAdCount, 1);
    await waitAds(page, '(a) => a.closeButton');
    await h.tapControl(page, 'AdCloseButton');
    await waitAds(page, '(a) => a.fullScreen === "none" && a.coordinator.CanShowAppOpen');
  });

  test('wrote no error to the console', () => {
    assert.deepEqual(page.errors, []);
  });
});

describe('the consent dialog, by touch', () => {
  const suite = h.phoneSuite();
  let page;

  test('asks where consent is required, asks again when dismissed, and remembers the answer', async () => {
    page = await h.openGame(suite.context, suite.server.url, 'ad.consent.region=eea');
    await waitAds(page, '(a) => a.consentDialog');
    assert.equal((await ads(page)).consent, 'required');
    console.log('screenshot: ' + (await h.screenshot(page, 'ads-web-consent.png')));
    await h.tapControl(page, 'ConsentDismissButton');
    await waitAds(page, '(a) => !a.consentDialog');
    await waitAds(page, '(a) => a.consentDialog'); // shown again: still required
    await h.tapControl(page, 'ConsentAgreeButton');
    await waitAds(page, '(a) => a.consent === "obtained" && !a.consentDialog');
    assert.equal((await ads(page)).mediation.isInitialized, true); // ads never waited

    await page.reload();
    await h.waitStarted(page);
    const t = (await h.state(page)).realtime;
    await h.until(page, (since) => window.ringlet.state().realtime > since + 2, t);
    const a = await ads(page);
    assert.equal(a.consentDialog, false);
    assert.equal(a.consent, 'obtained');
  });
});
