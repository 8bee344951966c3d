// The menu's hourly reward track and themes shop in the browser: the free claim with its reward
// panel and countdown, a theme bought with gems, and the choice kept across a reload, in the
// menu and in a level. Its screenshots go to the test build's screenshot folder.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import * as h from './harness.mjs';

const reachable = async (page, name) =>
  (await page.evaluate(() => window.ringlet.controls())).some((c) => c.name === name && c.reachable);

describe('hourly track and themes shop', () => {
  const suite = h.phoneSuite();
  let page;

  test('the free claim credits 5 gems and starts the hour', async () => {
    // No app-open ad at the relaunch below: this test is about the track and the shop.
    page = await h.openGame(suite.context, suite.server.url, 'ad.appopen.fill=0');
    // The boot scene opens the menu after its splash.
    await page.waitForFunction(() => window.ringlet.state().scene === 'MainMenu', null, { timeout: 20000 });
    await h.until(page, () => window.ringlet.controls().some((c) => c.name === 'TrackButton' && c.reachable));
    await h.tapControl(page, 'TrackButton');
    await h.tapControl(page, 'FreeClaim');
    const p = await h.prefs(page);
    assert.equal(p.Currency, 5);
    assert.match(p.LastClaimTime, /^\d\d\/\d\d\/\d{4} \d\d:\d\d:\d\d$/);
    assert.equal(p.TotalClaimed, 0);
    await h.frames(page, 10);
    console.log('screenshot: ' + (await h.screenshot(page, 'track-reward-panel.png')));
    // The panel closes by itself 4 s later; the countdown shows in its place of the free claim.
    await h.until(page, () => window.ringlet.controls().some((c) => c.name === 'CloseDailyRewards' && c.reachable));
    assert.equal(await reachable(page, 'FreeClaim'), false);
    console.log('screenshot: ' + (await h.screenshot(page, 'track-cooldown.png')));
    await h.tapControl(page, 'CloseDailyRewards');
    assert.deepEqual(page.errors, []);
  });

  test('a theme bought for 150 gems is chosen and shows behind the menu', async () => {
    await page.evaluate(() => window.ringlet.setUnsavedInt('Currency', 155));
    await h.tapControl(page, 'ShopButton');
    await h.tapControl(page, 'RandomUnlock');
    const p = await h.prefs(page);
    assert.equal(p.Currency, 5);
    assert.ok(p.SelectedTheme >= 1 && p.SelectedTheme <= 5, 'chose ' + p.SelectedTheme);
    assert.equal(p['Theme' + p.SelectedTheme], 1);
    assert.equal(await reachable(page, 'RandomUnlock'), true);
    await h.tapControl(page, 'Theme' + ((p.SelectedTheme % 5) + 1));
    await h.frames(page, 5);
    console.log('screenshot: ' + (await h.screenshot(page, 'shop-themes.png')));
    assert.deepEqual(page.errors, []);
  });

  test('the choice and the hour survive a reload, in the menu and in a level', async () => {
    const before = await h.prefs(page);
    await page.reload();
    await h.waitStarted(page);
    await page.waitForFunction(() => window.ringlet.state().scene === 'MainMenu', null, { timeout: 20000 });
    const after = await h.prefs(page);
    for (const k of ['SelectedTheme', 'LastClaimTime', 'Currency', 'Theme' + before.SelectedTheme])
      assert.equal(after[k], before[k], k);
    await h.tapControl(page, 'TrackButton');
    assert.equal(await reachable(page, 'FreeClaim'), false, 'the hour runs on');
    await h.tapControl(page, 'CloseDailyRewards');
    await h.frames(page, 3);
    console.log('screenshot: ' + (await h.screenshot(page, 'theme-menu.png')));

    const level = await h.openGame(suite.context, suite.server.url, 'level=3');
    await h.waitBoardStill(level);
    console.log('screenshot: ' + (await h.screenshot(level, `theme-${before.SelectedTheme}-level.png`)));
    assert.deepEqual(level.errors, []);
    await level.close();
  });
});
