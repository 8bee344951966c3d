// Two tabs of the game on one saving: the first keeps it, the second plays on without saving and
// says so once in the message box; progress made in the first survives the second's hide and
// reload; a tab that finds a saving newer than its own takes it instead of writing over it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import * as h from './harness.mjs';

const another = 'Another Ringlet is using this saving; this one will not save';

// The saved text form with a revision, sealed with its CRC-32 as the game writes it.
function sealed(values, revision) {
  let text = `RINGLET-PREFS 1 r${revision}\n`;
  for (const [key, v] of Object.entries(values).sort(([a], [b]) => (a < b ? -1 : 1))) text += `i ${key} ${v}\n`;
  let crc = ~0;
  for (const byte of Buffer.from(text)) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return text + `end ${Object.keys(values).length} ${((~crc) >>> 0).toString(16).toUpperCase().padStart(8, '0')}\n`;
}
const revisionOf = (text) => Number((/^RINGLET-PREFS 1 r(\d+)\n/.exec(text || '') || [0, 0])[1]);

describe('two tabs on one saving', () => {
  const suite = h.phoneSuite();
  let first, second;

  test('the second tab finds the saving taken, says so once and saves nothing', async () => {
    first = await h.openGame(suite.context, suite.server.url, 'level=1');
    await h.until(first, () => window.ringlet.state().canSave === true);
    await h.playToWin(first, 1);
    await h.until(first, () => window.ringlet.prefs().Level === 2);
    assert.equal((await h.state(first)).usedByAnother, false);
    // Whatever the win left unsaved goes out as the first tab leaves the screen for a moment.
    await h.setHidden(first, true);
    await h.until(first, () => window.ringlet.state().unsaved === false);
    await h.setHidden(first, false);
    assert.equal(h.decodeStored(await h.storedText(first)).Level, 2);

    second = h.watchConsole(await suite.context.newPage());
    await second.goto(suite.server.url);
    await h.waitStarted(second);
    await h.until(second, () => window.ringlet.state().usedByAnother === true);
    assert.equal((await h.state(second)).canSave, false);
    assert.equal((await h.prefs(second)).Level, 2); // it plays on with the first tab's progress
    await h.until(second, (text) => window.ringlet.state().message === text, another);
    await h.screenshot(second, 'second-tab-message.png');
    await h.until(second, () => window.ringlet.state().message === null);
    await h.frames(second, 30);
    assert.equal(second.lines.filter((l) => l.text.includes(another)).length, 1);
    assert.deepEqual(second.errors, []);
  });

  test('progress made in the first survives the second tab hidden and reloaded', async () => {
    // Progress in the first tab after the second opened, and a change in the second.
    await first.evaluate(() => window.ringlet.setUnsavedInt('Currency', 345));
    await h.setHidden(first, true);
    await h.until(first, () => window.ringlet.state().unsaved === false);
    await h.setHidden(first, false);
    const stored = await h.storedText(first);
    assert.equal(h.decodeStored(stored).Currency, 345);

    await second.evaluate(() => window.ringlet.setUnsavedInt('Currency', 1));
    await h.setHidden(second, true);
    await h.frames(second, 5);
    assert.equal(await h.storedText(second), stored);
    await second.reload();
    await h.waitStarted(second);
    await h.until(second, () => window.ringlet.state().usedByAnother === true);
    assert.equal((await h.prefs(second)).Currency, 345);
    assert.equal((await h.prefs(second)).Level, 2);
    await h.setHidden(second, true);
    await h.frames(second, 5);
    assert.equal(await h.storedText(first), stored);
    assert.deepEqual(first.errors, []);
  });

  test('once the first tab is gone, a reloaded second tab saves again, never over a newer saving', async () => {
    await first.close();
    await second.reload();
    await h.waitStarted(second);
    await h.until(second, () => window.ringlet.state().canSave === true);
    assert.equal((await h.state(second)).usedByAnother, false);
    assert.equal((await h.prefs(second)).Currency, 345);

    // Another copy writes a newer saving behind this tab's back: the next save takes it.
    const known = revisionOf(await h.storedText(second));
    const newer = { ...(await h.prefs(second)), Currency: 999 };
    for (const k of Object.keys(newer)) if (!Number.isInteger(newer[k])) delete newer[k];
    await second.evaluate((text) => localStorage.setItem('ringlet.prefs', text), sealed(newer, known + 5));
    await second.evaluate(() => window.ringlet.setUnsavedInt('Currency', 2));
    await h.setHidden(second, true);
    await h.until(second, () => window.ringlet.state().unsaved === false);
    assert.equal(h.decodeStored(await h.storedText(second)).Currency, 999);
    assert.equal(revisionOf(await h.storedText(second)), known + 5);
    assert.equal((await h.prefs(second)).Currency, 999);
    assert.ok(second.lines.some((l) => l.text.includes('were saved meanwhile by another Ringlet')));

    // Its own next save follows on from that one.
    await h.setHidden(second, false);
    await second.evaluate(() => window.ringlet.setUnsavedInt('Currency', 3));
    await h.setHidden(second, true);
    await h.until(second, () => window.ringlet.state().unsaved === false);
    assert.equal(h.decodeStored(await h.storedText(second)).Currency, 3);
    assert.equal(revisionOf(await h.storedText(second)), known + 6);
  });
});
