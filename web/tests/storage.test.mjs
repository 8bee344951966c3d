// Browser storage that will not keep the progress: full (every write refused) or switched off
// (localStorage itself refused). The game plays on with the progress in memory, tells the player
// once in its own message box, and saves once the storage takes it. A damaged saving is kept
// aside as the browser holds it, byte for byte, or the error line says it could not be kept.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import * as h from './harness.mjs';

const notice = "This device can't save progress";

const setHidden = h.setHidden;

async function openMenu(context, url) {
  const page = await h.openGame(context, url);
  // The boot scene opens the menu (and with it the lives system's message box) after 8 s.
  await page.waitForFunction(() => window.ringlet.state().scene === 'MainMenu', null, { timeout: 20000 });
  return page;
}

describe('storage that refuses the progress', () => {
  const suite = h.phoneSuite({ launch: false });

  test('full: told once, kept in memory, saved when there is room again', async () => {
    suite.profile = h.newProfileDir();
    suite.context = await h.launchPhone(suite.profile);
    await suite.context.addInitScript(() => {
      // localStorage with no room left, while the test says so.
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (this === window.localStorage && window.ringletTestStorageFull)
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    });
    const page = await openMenu(suite.context, suite.server.url);
    assert.equal((await h.state(page)).message, null);

    await page.evaluate(() => {
      window.ringletTestStorageFull = true;
      window.ringlet.setUnsavedInt('Currency', 30);
    });
    await setHidden(page, true); // a phone leaving the page: the save is refused
    await setHidden(page, false);
    await h.until(page, (text) => window.ringlet.state().message === text, notice);
    console.log('screenshot: ' + (await h.screenshot(page, 'storage-full-notice.png')));
    const refused = page.errors.filter((e) => e.includes('could not be saved'));
    assert.equal(refused.length, 1, page.errors.join('\n'));
    assert.match(refused[0], /Preferences could not be saved to localStorage\["ringlet\.prefs"\] \(the browser refused to store it\); they are kept in memory and saved again later/);
    const s = await h.state(page);
    assert.equal(s.saveFailed, true);
    assert.equal((await h.prefs(page)).Currency, 30);
    assert.equal(h.decodeStored(await h.storedText(page)).Currency, undefined);

    // Once: later refusals tell the player nothing more, and log nothing more.
    await h.until(page, () => window.ringlet.state().message === null);
    await setHidden(page, true);
    await setHidden(page, false);
    await h.frames(page, 10);
    assert.equal((await h.state(page)).message, null);
    assert.equal(page.errors.filter((e) => e.includes('could not be saved')).length, 1);

    // Room again: the next save (here the page hiding) keeps the progress.
    await page.evaluate(() => { window.ringletTestStorageFull = false; });
    await setHidden(page, true);
    await setHidden(page, false);
    assert.equal((await h.state(page)).saveFailed, false);
    assert.equal(h.decodeStored(await h.storedText(page)).Currency, 30);
    assert.ok(page.lines.some((l) => l.text.includes('Preferences saved again to localStorage["ringlet.prefs"]')));
    await suite.context.close();
    suite.context = null;
    h.removeProfileDir(suite.profile);
    suite.profile = null;
  });

  test('switched off: plays on in memory and is told once', async () => {
    suite.profile = h.newProfileDir();
    suite.context = await h.launchPhone(suite.profile);
    await suite.context.addInitScript(() => {
      // As a browser that blocks site data: touching localStorage throws.
      Object.defineProperty(window, 'localStorage', {
        configurable: true,
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
      });
    });
    const page = await openMenu(suite.context, suite.server.url);
    const unreadable = page.errors.filter((e) => e.includes('cannot be read'));
    assert.equal(unreadable.length, 1, page.errors.join('\n'));
    assert.match(unreadable[0], /Preferences in localStorage\["ringlet\.prefs"\] cannot be read \(browser storage is not available\); playing on with preferences kept in memory only, nothing is written over it/);
    await h.until(page, (text) => window.ringlet.state().message === text, notice);
    assert.equal((await h.state(page)).canSave, false);
    await setHidden(page, true);
    await setHidden(page, false);
    await h.frames(page, 5);
    assert.equal(page.errors.length, 1, page.errors.join('\n'));
  });
});

describe('a damaged saving kept aside', () => {
  const suite = h.phoneSuite();
  let page;

  before(async () => {
    await suite.context.addInitScript(() => {
      // Once, in the next page only, the stored value the test left in sessionStorage.
      const text = sessionStorage.getItem('ringlet.test.stored');
      if (text !== null) {
        sessionStorage.removeItem('ringlet.test.stored');
        localStorage.clear();
        localStorage.setItem('ringlet.prefs', text);
      }
    });
    page = await h.openGame(suite.context, suite.server.url);
  });

  // Reloads with `text` stored; returns the copies kept aside and what the page said.
  async function loadDamaged(text) {
    await page.evaluate((t) => sessionStorage.setItem('ringlet.test.stored', t), text);
    page.errors.length = 0;
    await page.reload();
    await h.waitStarted(page);
    const copies = await page.evaluate(() => Object.keys(localStorage)
      .filter((k) => k.startsWith('ringlet.prefs.bad-'))
      .map((k) => localStorage.getItem(k)));
    return { copies, errors: [...page.errors] };
  }

  for (const [name, text] of [
    ['a NUL first', '\0RINGLET-PREFS 1\ni Level 7\n'],
    ['a lone surrogate', 'RINGLET-PREFS 1\ns k \uD800x\nend 1 00000000\n'],
    ['NULs and surrogates throughout', 'x\0\uDC00\0\uD83D\uDC8E\0'],
  ]) {
    test(`${name}: the copy is the stored text exactly`, async () => {
      const { copies, errors } = await loadDamaged(text);
      assert.equal(errors.length, 1, errors.join('\n'));
      assert.match(errors[0], /are damaged .*kept as localStorage\["ringlet\.prefs\.bad-\d{8}-\d{6}"\]/);
      assert.equal(copies.length, 1);
      assert.ok(copies[0] === text, 'the copy differs from the stored text');
    });
  }

  test('4.5 million characters: kept exactly, or said not kept and never written over', async () => {
    const text = 'RINGLET-PREFS 1\n' + 'x'.repeat(4_500_000);
    const { copies, errors } = await loadDamaged(text);
    assert.equal(errors.length, 1, errors.join('\n'));
    if (copies.length === 1) {
      console.log('4.5 million characters: kept aside whole');
      assert.ok(copies[0] === text, 'the copy differs from the stored text');
      return;
    }
    console.log('4.5 million characters: no room for a copy; left in place');
    assert.equal(copies.length, 0);
    assert.match(errors[0], /could not be kept aside \(the browser refused to store a copy\) and is not written over/);
    await setHidden(page, true);
    await setHidden(page, false);
    assert.ok((await h.storedText(page)) === text, 'the damaged saving was written over');
  });
});
