#!/usr/bin/env python3
# Lists a WebAssembly module's largest functions (code-section bytes) and its data bytes, by name
# when the module has a name section (--profiling-funcs) or a symbol map (--emit-symbol-map).
#   tools/wasm-sizes.py ringlet.wasm [--map ringlet.js.symbols] [--top N] [--group]
#   tools/wasm-sizes.py --relink build/web-ship [--top N] [--group]
# --relink links the page of that build again with its own flags and --profiling-funcs into a
# temporary folder (the shipped files stay as they are) and lists that module: the same code,
# with names. --group adds each enclosing name's share (the demangled name before its last "::").
import argparse
import gzip
import os
import shlex
import subprocess
import sys
import tempfile
from collections import defaultdict


def leb(data, pos):
    result = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        result |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return result, pos


def name_at(data, pos):
    length, pos = leb(data, pos)
    return data[pos:pos + length].decode('utf-8', 'replace'), pos + length


def skip_limits(data, pos):
    flags, pos = leb(data, pos)
    _, pos = leb(data, pos)
    if flags & 1:
        _, pos = leb(data, pos)
    return pos


def read_module(data):
    if data[:4] != b'\0asm':
        sys.exit('not a WebAssembly module')
    pos = 8
    imported = 0
    bodies = []
    names = {}
    sections = []
    data_bytes = 0
    while pos < len(data):
        sid = data[pos]
        size, body = leb(data, pos + 1)
        end = body + size
        label = str(sid)
        if sid == 0:
            label, p = name_at(data, body)
            if label == 'name':
                while p < end:
                    sub = data[p]
                    sub_size, q = leb(data, p + 1)
                    if sub == 1:
                        count, r = leb(data, q)
                        for _ in range(count):
                            idx, r = leb(data, r)
                            names[idx], r = name_at(data, r)
                    p = q + sub_size
            label = 'custom:' + label
        elif sid == 2:
            count, p = leb(data, body)
            for _ in range(count):
                _, p = name_at(data, p)
                _, p = name_at(data, p)
                kind = data[p]
                p += 1
                if kind == 0:
                    _, p = leb(data, p)
                    imported += 1
                elif kind == 1:
                    p = skip_limits(data, p + 1)
                elif kind == 2:
                    p = skip_limits(data, p)
                else:
                    p += 2
        elif sid == 10:
            count, p = leb(data, body)
            for i in range(count):
                fsize, q = leb(data, p)
                bodies.append((imported + i, q + fsize - p))
                p = q + fsize
        elif sid == 11:
            data_bytes = size
        sections.append((label, size))
        pos = end
    return bodies, names, sections, data_bytes


def demangle(symbols):
    try:
        out = subprocess.run(['c++filt'], input='\n'.join(symbols), capture_output=True, text=True, check=True)
        return out.stdout.split('\n')[:len(symbols)]
    except (OSError, subprocess.CalledProcessError):
        return symbols


def relink(build):
    folder = os.path.join(build, 'src/host/web')
    with open(os.path.join(folder, 'CMakeFiles/ringlet_web.dir/link.txt')) as f:
        words = shlex.split(f.read())
    # Only the module is read: the glue need not go through the closure compiler again.
    if '--closure' in words:
        at = words.index('--closure')
        del words[at:at + 2]
    words = [w for w in words if not w.startswith('--closure-args')]
    out = tempfile.mkdtemp(prefix='wasm-sizes-')
    at = words.index('-o')
    words[at + 1] = os.path.join(out, 'ringlet.js')
    words.insert(at, '--profiling-funcs')
    subprocess.run(words, cwd=folder, check=True)
    return os.path.join(out, 'ringlet.wasm')


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('wasm', nargs='?')
    ap.add_argument('--relink', metavar='BUILD', help='a web build folder (e.g. build/web-ship)')
    ap.add_argument('--map', help='symbol map written by --emit-symbol-map (index:name lines)')
    ap.add_argument('--top', type=int, default=40)
    ap.add_argument('--group', action='store_true')
    args = ap.parse_args()
    if args.relink:
        args.wasm = relink(args.relink)
    elif not args.wasm:
        ap.error('a module or --relink BUILD')
    with open(args.wasm, 'rb') as f:
        data = f.read()
    bodies, names, sections, data_bytes = read_module(data)
    if args.map:
        with open(args.map) as f:
            for line in f:
                idx, _, name = line.rstrip('\n').partition(':')
                if idx.isdigit():
                    names[int(idx)] = name
    print(f'{args.wasm}: {len(data)} bytes, {len(gzip.compress(data, 9))} gzip -9 (names included), '
          f'{len(bodies)} functions')
    for label, size in sections:
        print(f'  section {label:<24} {size:>9}')
    code = sum(s for _, s in bodies)
    print(f'  code {code} bytes, data {data_bytes} bytes')
    ranked = sorted(bodies, key=lambda b: -b[1])
    shown = demangle([names.get(i, f'func[{i}]') for i, _ in ranked])
    print(f'\nlargest {args.top} functions (bytes, share of code)')
    for (i, size), name in list(zip(ranked, shown))[:args.top]:
        print(f'  {size:>8}  {100.0 * size / code:5.1f}%  {name[:150]}')
    if args.group:
        groups = defaultdict(int)
        for (i, size), name in zip(ranked, shown):
            head = name.split('(')[0]
            parts = [p for p in head.split('::') if p]
            key = '::'.join(parts[:-1]) if len(parts) > 1 else '(free functions)'
            groups[key] += size
        print('\nby enclosing name (bytes)')
        for key, size in sorted(groups.items(), key=lambda g: -g[1])[:args.top]:
            print(f'  {size:>8}  {100.0 * size / code:5.1f}%  {key[:150]}')


if __name__ == '__main__':
    main()
