// Writes the level curve from the shipped level files' stored grades: the table in
// docs/levels.md (between its curve markers) and the plot docs/levels-curve.svg.
//   node scripts/levels-doc.mjs           rewrites both
//   node scripts/levels-doc.mjs --check   exit status 1 when either is out of date
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const levelDir = join(root, 'data/levels');
const docPath = join(root, 'docs/levels.md');
const svgPath = join(root, 'docs/levels-curve.svg');
const begin = '<!-- curve table: written by scripts/levels-doc.mjs -->';
const end = '<!-- end of curve table -->';

const levels = readdirSync(levelDir)
  .filter((f) => /^level-\d{3}\.json$/.test(f))
  .sort()
  .map((f) => {
    const level = JSON.parse(readFileSync(join(levelDir, f), 'utf8'));
    const k = Number(f.slice(6, 9));
    const g = level.grade ?? {};
    const share = g.deviations ? g.losingDeviations / g.deviations : 0;
    const role = k === 1 ? 'tutorial' : k % 5 === 0 ? 'hard' : k > 5 && k % 5 === 1 ? 'breather' : '';
    const features = [level.hiidenRings ? 'hidden' : '', level.blockers?.length ? 'blocker' : '']
      .filter(Boolean)
      .join(', ');
    return { k, colours: level.NumberOfColor, poles: level.poles.length, par: level.par, share, g, role, features };
  });

const pct = (x) => (100 * x).toFixed(1) + ' %';
const rows = levels.map(
  (l) =>
    `| ${l.k} | ${l.colours} | ${l.poles} | ${l.par} | ${pct(l.share)} | ${l.g.losingDeviations ?? 0}/${l.g.deviations ?? 0} | ${l.g.forcedMoves ?? 0} | ${l.role} | ${l.features} |`,
);
const table = [
  begin,
  '',
  '| level | colours | poles | par | losing share | losing / deviations | forced moves | role | mechanics |',
  '|---:|---:|---:|---:|---:|---:|---:|---|---|',
  ...rows,
  '',
  end,
].join('\n');

// The plot: losing share by level, hard levels marked, breathers and ordinary levels as dots.
const W = 900, H = 260, left = 48, right = 12, top = 14, bottom = 34;
const maxShare = Math.max(0.5, Math.ceil(Math.max(...levels.map((l) => l.share)) * 10) / 10);
const x = (k) => left + ((k - 1) / Math.max(1, levels.length - 1)) * (W - left - right);
const y = (s) => top + (1 - s / maxShare) * (H - top - bottom);
const f = (n) => n.toFixed(1);
const parts = [
  `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${W} ${H}" width="${W}" height="${H}" font-family="sans-serif" font-size="11">`,
  `<rect width="${W}" height="${H}" fill="#ffffff"/>`,
];
for (let s = 0; s <= maxShare + 1e-9; s += 0.1) {
  parts.push(`<line x1="${left}" x2="${W - right}" y1="${f(y(s))}" y2="${f(y(s))}" stroke="#e4e4ec"/>`);
  parts.push(`<text x="${left - 6}" y="${f(y(s) + 4)}" text-anchor="end" fill="#555">${Math.round(s * 100)} %</text>`);
}
for (let k = 50; k <= levels.length; k += 50)
  parts.push(`<text x="${f(x(k))}" y="${H - 12}" text-anchor="middle" fill="#555">${k}</text>`);
parts.push(`<text x="${left}" y="${H - 12}" fill="#555">level 1</text>`);
const line = levels.map((l) => `${f(x(l.k))},${f(y(l.share))}`).join(' ');
parts.push(`<polyline points="${line}" fill="none" stroke="#9aa0c8" stroke-width="1"/>`);
for (const l of levels) {
  const colour = l.role === 'hard' ? '#d0304a' : l.role === 'breather' ? '#2e9a5a' : '#3a4aa8';
  const r = l.role === 'hard' ? 2.6 : 1.6;
  parts.push(`<circle cx="${f(x(l.k))}" cy="${f(y(l.share))}" r="${r}" fill="${colour}"/>`);
}
parts.push(
  `<text x="${W - right}" y="${top + 4}" text-anchor="end" fill="#333">losing share of the deviations from each level's solution: ` +
    `<tspan fill="#d0304a">hard</tspan>, <tspan fill="#2e9a5a">breather</tspan>, <tspan fill="#3a4aa8">other</tspan></text>`,
);
parts.push('</svg>\n');
const svg = parts.join('\n');

const doc = readFileSync(docPath, 'utf8');
const a = doc.indexOf(begin), b = doc.indexOf(end);
if (a < 0 || b < a) {
  console.error(`${docPath}: the curve markers are missing`);
  process.exit(2);
}
const newDoc = doc.slice(0, a) + table + doc.slice(b + end.length);
let oldSvg = '';
try {
  oldSvg = readFileSync(svgPath, 'utf8');
} catch {}
if (process.argv.includes('--check')) {
  const stale = [newDoc !== doc ? 'docs/levels.md' : '', svg !== oldSvg ? 'docs/levels-curve.svg' : ''].filter(Boolean);
  if (stale.length) {
    console.error(`out of date with data/levels: ${stale.join(', ')} (node scripts/levels-doc.mjs rewrites them)`);
    process.exit(1);
  }
  console.log(`docs/levels.md and docs/levels-curve.svg match the ${levels.length} level files`);
} else {
  writeFileSync(docPath, newDoc);
  writeFileSync(svgPath, svg);
  console.log(`wrote docs/levels.md (${levels.length} rows) and docs/levels-curve.svg`);
}
