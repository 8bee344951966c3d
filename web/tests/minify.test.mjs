// The shipped page files' minifier (tools/minify-page.mjs): what it drops, and what must stay
// for the page to look and work the same.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { minifyCss, minifyHtml, minifyJson } from '../../tools/minify-page.mjs';

test('a style sheet loses comments and spare spaces, never a space that means something', () => {
  const cases = [
    ['/* a note */\nhtml, body {\n  margin: 0;\n}\n', 'html,body{margin:0}'],
    // A descendant selector and a pseudo-class on a descendant keep their space.
    ['#loading .rings i:nth-child(1) { top: 0; }', '#loading .rings i:nth-child(1){top:0}'],
    ['a :hover { color: red }', 'a :hover{color:red}'],
    ['.screen > * { position: absolute; }', '.screen>*{position:absolute}'],
    // calc() needs the spaces around + and -; a list of values its separating spaces.
    ['p { left: calc(50% - 20px * var(--s)); margin: 0 auto; }', 'p{left:calc(50% - 20px * var(--s));margin:0 auto}'],
    ['p { background: rgba( 0, 0, 0, 0.3 ); }', 'p{background:rgba(0,0,0,0.3)}'],
    // Strings stand as written, comment marks and all.
    ['p { font-family: "Trebuchet  MS", sans-serif; content: "/* x */"; }',
      'p{font-family:"Trebuchet  MS",sans-serif;content:"/* x */"}'],
    ['p{--s: 0.361;}', 'p{--s:0.361}'],
  ];
  for (const [source, shipped] of cases) assert.equal(minifyCss(source), shipped + '\n', source);
  assert.throws(() => minifyCss('p { } /* open'), /unclosed comment/);
});

test('a page loses comments and the white space between tags, never its text', () => {
  const source = '<!doctype html>\n<!-- a note -->\n<html lang="en">\n<body>\n  <div class="status">Loading...</div>\n' +
    '  <p class="text">Ringlet can\'t start here</p>\n</body>\n</html>\n';
  assert.equal(minifyHtml(source),
    '<!doctype html><html lang="en"><body><div class="status">Loading...</div>' +
    '<p class="text">Ringlet can\'t start here</p></body></html>\n');
});

test('the manifest keeps every field and value', () => {
  const source = '{\n  "name": "Ringlet",\n  "icons": [ { "src": "icon-192.png", "sizes": "192x192" } ]\n}\n';
  assert.deepEqual(JSON.parse(minifyJson(source)), JSON.parse(source));
  assert.equal(minifyJson(source), '{"name":"Ringlet","icons":[{"src":"icon-192.png","sizes":"192x192"}]}\n');
});
