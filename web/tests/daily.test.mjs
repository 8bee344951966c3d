// ?daily=DATE: a past date's daily puzzle opens; a date still to come, or no date, is refused
// with an error line and the game starts at the boot scene.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import * as h from './harness.mjs';

describe('the daily puzzle link', () => {
  const suite = h.phoneSuite();

  test('?daily=2024-02-29 opens that date\'s puzzle', async () => {
    const page = h.watchConsole(await suite.context.newPage());
    await page.goto(suite.server.url + '?daily=2024-02-29');
    await h.waitStarted(page);
    await h.frames(page, 2);
    const s = await h.state(page);
    assert.equal(s.scene, 'Daily 2024-02-29');
    assert.equal(s.levelText, 'Daily 2024-02-29');
    assert.deepEqual(page.errors, []);
    console.log('screenshot: ' + (await h.screenshot(page, 'daily-2024-02-29.png')));
    await page.close();
  });

  const refused = [
    { given: '9999-12-31', message: /The daily puzzle of 9999-12-31 opens on that day/ },
    { given: '2023-02-29', message: /date YYYY-MM-DD/ },
    { given: 'today', message: /date YYYY-MM-DD/ },
  ];
  for (const c of refused) {
    test(`?daily=${c.given} is refused: the boot scene, with an error line`, async () => {
      const page = h.watchConsole(await suite.context.newPage());
      await page.goto(suite.server.url + '?daily=' + encodeURIComponent(c.given));
      await h.waitStarted(page);
      assert.equal((await h.state(page)).scene, 'Boot');
      assert.equal(page.errors.length, 1, page.errors.join('\n'));
      assert.match(page.errors[0], c.message);
      await page.close();
    });
  }
});
