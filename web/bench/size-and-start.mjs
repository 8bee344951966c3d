// The shipped web payload (raw and gzip -9) and the time from navigation to the first drawn
// frame in headless Chromium, phone-sized at DPR 3. A measurement, not a test.
//   node web/bench/size-and-start.mjs [--site DIR] [--runs N]
// DIR defaults to the shipped build (scripts/serve-web.sh builds it).
import { existsSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import * as h from '../tests/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = option('--site', join(h.repo, 'build/web-ship/src/host/web/site'));
const runs = Math.max(1, Number(option('--runs', '5')) || 5);
const goalBytes = 250 * 1024;
const goalMs = 1500;

const kb = (n) => (n / 1024).toFixed(1).padStart(7) + ' KB';
// What the first frame needs, then what the service worker adds when it keeps the site for
// offline play (after the game has started, and once a build).
const startFiles = ['ringlet.wasm', 'ringlet.js', 'index.html', 'loader.js', 'ringlet.css'];
const appFiles = ['manifest.json', 'sw.js', 'icon-192.png', 'icon-512.png'];
function measure(list) {
  let raw = 0, gz = 0;
  for (const f of list) {
    if (!existsSync(join(site, f))) {
      console.log(`  ${f.padEnd(14)} (not in this build)`);
      continue;
    }
    const bytes = readFileSync(join(site, f));
    const z = gzipSync(bytes, { level: 9 }).length;
    raw += statSync(join(site, f)).size;
    gz += z;
    console.log(`  ${f.padEnd(14)} ${kb(bytes.length)}  ${kb(z)}`);
  }
  return { raw, gz };
}
console.log(`payload in ${site}`);
console.log('  file              raw        gzip -9');
const start = measure(startFiles);
console.log('  data files: none (levels, fonts and sounds are made or embedded in the wasm)');
console.log(`  to start       ${kb(start.raw)}  ${kb(start.gz)}   goal < ${goalBytes / 1024} KB gzip: ${start.gz < goalBytes ? 'met' : 'MISSED'}`);
const app = measure(appFiles);
console.log(`  with the app's files (fetched after the first frame: offline copy, install) ${kb(start.raw + app.raw)}  ${kb(start.gz + app.gz)}`);

const server = await h.serve(site);
const profile = h.newProfileDir();
const context = await h.launchPhone(profile);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
try {
  for (const query of ['', '?level=1']) {
    const times = [];
    for (let i = 0; i < runs; ++i) {
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      // A cold load is a first visit: not from the copy the service worker keeps.
      await cdp.send('Network.setBypassServiceWorker', { bypass: true });
      await page.goto(server.url + query);
      // performance.now() counts from the navigation's start.
      await page.waitForFunction(() => window.ringlet && window.ringlet.firstFrameAt > 0, null, { timeout: 60000 });
      times.push(await page.evaluate(() => window.ringlet.firstFrameAt));
      await page.close();
    }
    const m = median(times);
    console.log(`first frame ${query || '(boot scene)'}: median ${m.toFixed(0)} ms, ` +
      `min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)} over ${runs} cold loads` +
      `   goal < ${goalMs} ms: ${m < goalMs ? 'met' : 'MISSED'}`);
  }
} finally {
  await context.close();
  await server.close();
  h.removeProfileDir(profile);
}
