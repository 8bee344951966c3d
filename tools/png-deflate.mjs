// Packs PNG files again in place with zlib's strongest settings: the painter's writer
// (stb_image_write) deflates about a third worse. The pixels and every other chunk stay as
// they are; a file that would not shrink is left alone.
//   node tools/png-deflate.mjs FILE.png...
import { readFileSync, writeFileSync } from 'node:fs';
import { constants, deflateSync, inflateSync } from 'node:zlib';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
let failed = false;
for (const path of process.argv.slice(2)) {
  const file = readFileSync(path);
  if (!file.subarray(0, 8).equals(signature)) {
    console.error(`png-deflate: ${path} is not a PNG file`);
    failed = true;
    continue;
  }
  const before = [], after = [], data = [];
  let at = 8, seenData = false;
  while (at + 12 <= file.length) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IDAT') {
      data.push(body);
      seenData = true;
    } else {
      (seenData ? after : before).push(chunk(type, body));
    }
    at += 12 + length;
  }
  const pixels = inflateSync(Buffer.concat(data));
  let best = null;
  for (const strategy of [constants.Z_DEFAULT_STRATEGY, constants.Z_FILTERED]) {
    const packed = deflateSync(pixels, { level: 9, memLevel: 9, strategy });
    if (!best || packed.length < best.length) best = packed;
  }
  const out = Buffer.concat([signature, ...before, chunk('IDAT', best), ...after]);
  if (out.length < file.length) writeFileSync(path, out);
}
process.exit(failed ? 1 : 0);
