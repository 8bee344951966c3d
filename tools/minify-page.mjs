#!/usr/bin/env node
// Writes the shipped copy of a page file without what only its readers need: comments and the
// white space between tokens (HTML, CSS, JSON; the scripts go through the closure compiler).
//   node tools/minify-page.mjs <source> <output>
import { readFileSync, writeFileSync } from 'node:fs';
import { extname } from 'node:path';

// Quoted strings are kept as they stand; everything else loses comments and spare white space.
// A space stays where it separates two words (a descendant selector, a list of values, the
// + and - of calc()); it goes next to braces, semicolons, commas, '>' and parentheses, and
// after the colon of a declaration (not of a selector: "a :hover" is not "a:hover").
export function minifyCss(text) {
  let out = '';
  let inRule = false;
  let space = false;
  for (let i = 0; i < text.length; ) {
    const c = text[i];
    if (c === '/' && text[i + 1] === '*') {
      const end = text.indexOf('*/', i + 2);
      if (end < 0) throw new Error('an unclosed comment in the style sheet');
      i = end + 2;
      space = true;
      continue;
    }
    if (/\s/.test(c)) {
      space = true;
      ++i;
      continue;
    }
    if (space && out && !tight.has(out[out.length - 1]) && !tight.has(c) && c !== ')' &&
        !(inRule && out.endsWith(':')))
      out += ' ';
    space = false;
    if (c === '"' || c === "'") {
      let j = i + 1;
      while (j < text.length && text[j] !== c) j += text[j] === '\\' ? 2 : 1;
      out += text.slice(i, j + 1);
      i = j + 1;
      continue;
    }
    if (c === '{') inRule = true;
    if (c === '}') inRule = false;
    out += c;
    ++i;
  }
  return out.replace(/;}/g, '}') + '\n';
}

// Marks that need no space beside them.
const tight = new Set(['{', '}', ';', ',', '>', '(']);

// Comments go, and the white space between two tags; text and attributes stay as written.
export function minifyHtml(text) {
  return (
    text
      .replace(/<!--[\s\S]*?-->/g, '')
      .replace(/>\s+</g, '><')
      .replace(/\s*\n\s*/g, '\n')
      .trim() + '\n'
  );
}

export function minifyJson(text) {
  return JSON.stringify(JSON.parse(text)) + '\n';
}

const kinds = { '.css': minifyCss, '.html': minifyHtml, '.json': minifyJson };

if (import.meta.url === `file://${process.argv[1]}`) {
  const [source, output] = process.argv.slice(2);
  const minify = kinds[extname(source || '')];
  if (!minify || !output) {
    console.error('usage: minify-page.mjs <file.html|file.css|file.json> <output>');
    process.exit(2);
  }
  writeFileSync(output, minify(readFileSync(source, 'utf8')));
}
