// The page keeps its own copy of what the editor and haw define in C++: the note format's
// constants, the cipher catalogue, the policy both programs share and the figures of the phrase
// rating. Each is read here from the C++ sources as written and held against the page's, so that
// neither side can change alone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { PAGE_FILE, ROOT, base64, ciphers, envelope, files, reader, seal, strength, utf8Module, words } from './support.mjs';

// --- Reading C++ constants ---

// "name = value;" of every constexpr in the texts, with its declared type.
function definitionsIn(...texts) {
  const defs = new Map();
  for (const text of texts) {
    for (const m of text.matchAll(/\bconstexpr\s+((?:[\w:]+(?:<[\w:, ]*>)?\s*\*?\s+)+?)(\w+)\s*=\s*([^;]+);/g)) {
      const [, type, name, value] = m;
      const known = defs.get(name);
      if (known && known.value !== value.trim()) throw new Error(`${name} is defined twice, differently`);
      defs.set(name, { type: type.trim(), value: value.trim() });
    }
  }
  return defs;
}

// A C++ string literal, or adjacent ones, as a string of one character per byte.
function stringLiteral(text) {
  const parts = [...text.matchAll(/"((?:[^"\\]|\\.)*)"/g)];
  if (parts.length === 0 || text.replace(/"((?:[^"\\]|\\.)*)"/g, '').trim() !== '') throw new Error(`not a string literal: ${text}`);
  const escapes = { n: '\n', r: '\r', t: '\t', '\\': '\\', '"': '"', "'": "'", 0: '\0' };
  return parts
    .map((p) =>
      p[1].replace(/\\(x[0-9A-Fa-f]{1,2}|.)/g, (_, e) => {
        if (e[0] === 'x') return String.fromCharCode(parseInt(e.slice(1), 16));
        if (!(e in escapes)) throw new Error(`unknown escape \\${e}`);
        return escapes[e];
      }),
    )
    .join('');
}

// The value of a constant: a string, or a number from literals (digit separators, type{n}, integer
// suffixes), other constants and + - * / << ( ). Division of two integers truncates, as in C++.
function evaluate(defs, name) {
  const def = defs.get(name);
  if (!def) throw new Error(`no constexpr ${name} in the C++ sources read`);
  if (def.value.startsWith('"')) return stringLiteral(def.value);
  return arithmetic(defs, def.value, /double|float/.test(def.type)).value;
}

function arithmetic(defs, text, floating = false) {
  const source = text.replace(/(?:std::)?\w+\{([^{}]*)\}/g, '($1)');
  const tokens = source.match(/\d[\d'.]*(?:[eE][-+]?\d+)?[uUlLfF]*|\w+|<<|[-+*/()]|\S/g) ?? [];
  let at = 0;
  const peek = () => tokens[at];
  const take = (expected) => {
    const token = tokens[at++];
    if (expected !== undefined && token !== expected) throw new Error(`${text}: expected ${expected}, found ${token}`);
    return token;
  };
  const primary = () => {
    const token = take();
    if (token === '(') {
      const inner = shift();
      take(')');
      return inner;
    }
    if (token === '-') {
      const inner = primary();
      return { value: -inner.value, floating: inner.floating };
    }
    if (/^\d/.test(token)) {
      const digits = token.replace(/'/g, '').replace(/[uUlLfF]+$/, '');
      return { value: Number(digits), floating: /[.eE]/.test(digits) };
    }
    if (/^\w+$/.test(token) && defs.has(token)) {
      const def = defs.get(token);
      return arithmetic(defs, def.value, /double|float/.test(def.type));
    }
    throw new Error(`${text}: cannot evaluate ${token}`);
  };
  const product = () => {
    let left = primary();
    while (peek() === '*' || peek() === '/') {
      const op = take();
      const right = primary();
      const both = left.floating || right.floating;
      const value = op === '*' ? left.value * right.value : left.value / right.value;
      left = { value: op === '/' && !both ? Math.trunc(value) : value, floating: both };
    }
    return left;
  };
  const sum = () => {
    let left = product();
    while (peek() === '+' || peek() === '-') {
      const op = take();
      const right = product();
      left = { value: op === '+' ? left.value + right.value : left.value - right.value, floating: left.floating || right.floating };
    }
    return left;
  };
  const shift = () => {
    let left = sum();
    while (peek() === '<<') {
      take();
      left = { value: left.value * 2 ** sum().value, floating: false };
    }
    return left;
  };
  const result = shift();
  if (at !== tokens.length) throw new Error(`${text}: left over from ${tokens[at]}`);
  return { value: result.value, floating: result.floating || floating };
}

const cpp = (path) => readFileSync(join(ROOT, 'src', path), 'utf8');
const defs = definitionsIn(
  ...[
    'notes/envelope.h',
    'notes/text.cpp',
    'notes/reader.cpp',
    'notes/reader_checks.h',
    'notes/seal.cpp',
    'crypto/steps.h',
    'common/note_policy.h',
    'common/utf8.h',
    'common/utf8.cpp',
    'phrase/strength.h',
    'phrase/words.h',
  ].map(cpp),
);
const value = (name) => evaluate(defs, name);
const pageHtml = readFileSync(PAGE_FILE, 'utf8');
const latin1 = (bytes) => Buffer.from(bytes).toString('latin1');

test('C++ constants are read as the compiler reads them, and a missing one is an error', () => {
  const fixture = definitionsIn(`
    inline constexpr std::string_view Word = "A\\x42" "C\\\\";
    inline constexpr std::int32_t Width = 64;
    constexpr std::size_t Bytes = Width / 5 * 3; // integer division
    inline constexpr double Day = 86'400.0;
    inline constexpr double Year = 365.25 * Day;
    inline constexpr double Tenth = Width / 10.0;
    inline constexpr std::uint64_t Limit = std::uint64_t{1} << 31;
    static constexpr std::size_t Piece = std::size_t{48} * 4096;
    inline constexpr const char* Text = "no; more";
  `);
  const cases = [
    ['Word', 'ABC\\'],
    ['Width', 64],
    ['Bytes', 36],
    ['Day', 86400],
    ['Year', 365.25 * 86400],
    ['Tenth', 6.4],
    ['Limit', 2 ** 31],
    ['Piece', 48 * 4096],
  ];
  for (const [name, expected] of cases) assert.equal(evaluate(fixture, name), expected, name);
  assert.throws(() => evaluate(fixture, 'Height'), /no constexpr Height/);
  assert.throws(() => evaluate(fixture, 'Text'), /not a string literal/);
});

describe('the page holds the values of the C++ sources', () => {
  test('the note format (src/notes/envelope.h)', () => {
    const rows = [
      ['StartKind', 'START_KIND'],
      ['EndKind', 'END_KIND'],
      ['ProductWord', 'PRODUCT_WORD'],
      ['KdfPbkdf2', 'KDF_PBKDF2'],
      ['KdfNone', 'KDF_NONE'],
      ['FormatVersion', 'FORMAT_VERSION'],
      ['MinIterations', 'MIN_ITERATIONS'],
      ['MaxIterations', 'MAX_ITERATIONS'],
      ['SaltBytes', 'SALT_BYTES'],
      ['BodyLineWidth', 'BODY_LINE_WIDTH'],
    ];
    for (const [name, page] of rows) assert.equal(envelope[page], value(name), `${name} and ${page}`);
  });

  test('the banners (src/notes/text.cpp)', () => {
    for (const kind of ['StartKind', 'EndKind']) {
      const line = '*'.repeat(value('LeadingAsterisks')) + value(kind) + value('ProductWord') + ' ';
      const expected = line.padEnd(value('BannerWidth'), '*');
      assert.equal(envelope.bannerLine(value(kind)), expected, kind);
    }
  });

  test('the header, the version 1 cipher and quoted names (src/notes/reader.cpp, reader_checks.h)', () => {
    const header = [value('Magic'), 1, value('KdfPbkdf2'), value('MinIterations'), 256].join('/');
    const zeros = (n) => base64.base64Encode(new Uint8Array(n));
    // Version 1 names no cipher; its nonce is the one of AES-256-GCM.
    const note = [envelope.bannerLine(value('StartKind')), header, `salt=${zeros(value('SaltBytes'))} nonce=${zeros(12)}`, zeros(32), envelope.bannerLine(value('EndKind')), ''].join('\r\n');
    const read = reader.readNote(note);
    assert.equal(read.status, 'nsOk', read.detail);
    assert.equal(read.envelope.cipher, value('Version1Cipher'));
    assert.equal(read.envelope.header, header);
    assert.equal(reader.formatHeader(2, 'c', 'k', 0, 0), `${value('Magic')}/2/c/k/0/0`);

    const most = value('QuotedNameBytes');
    assert.equal(reader.quotedName('n'.repeat(most)), 'n'.repeat(most));
    assert.equal(reader.quotedName('n'.repeat(most + 1)), 'n'.repeat(most) + '\u2026');
  });

  test('the scramble key (src/notes/seal.cpp)', () => {
    const text = value('ScrambleText');
    const length = 2 * text.length + 3;
    assert.equal(latin1(seal.scrambleKey(length)), text.repeat(3).slice(0, length));
  });

  test('the cipher catalogue, in the order of the picker (src/crypto/suites.cpp, steps.h)', () => {
    const code = cpp('crypto/suites.cpp');
    const start = code.indexOf('Catalogue{{');
    const table = code.slice(start, code.indexOf('}};', start));
    const row = /\{\s*"([^"]+)",\s*(?:HAW_TRANSLATE_NOOP\(\s*"[^"]*",\s*)?"([^"]+)"\)?,\s*(\d+),\s*(\d+),\s*(\d+),\s*TCipherKind::(\w+),\s*"([^"]+)"\s*\}/g;
    const rows = [...table.matchAll(row)].map(([, id, displayName, keyBytes, nonceBytes, tagBytes, kind, provider]) => ({
      id,
      displayName,
      keyBytes: Number(keyBytes),
      nonceBytes: Number(nonceBytes),
      tagBytes: Number(tagBytes),
      kind,
      provider,
    }));
    assert.equal(rows.length, Number(/std::array<THawCipher,\s*(\d+)>\s*Catalogue/.exec(code)?.[1]), 'every row of the catalogue is read');
    assert.deepEqual(
      ciphers.CIPHERS.map((c) => ({ ...c })),
      rows.map(({ kind, ...c }) => c),
    );
    for (const r of rows) {
      const c = ciphers.findCipher(r.id);
      if (r.kind === 'ckAead') assert.equal(c.tagBytes, value('AeadTagBytes'), r.id);
      else {
        assert.equal(r.kind, 'ckCbcHmac');
        assert.equal(c.tagBytes, value('CbcHmacTagBytes'), r.id);
        assert.equal(c.keyBytes, 2 * value('CbcHmacKeyHalf'), r.id);
        assert.equal(c.nonceBytes, value('CbcBlockBytes'), r.id);
      }
    }
    assert.equal(ciphers.CBC_BLOCK_BYTES, value('CbcBlockBytes'));
    assert.equal(ciphers.CBC_HMAC_KEY_HALF, value('CbcHmacKeyHalf'));
  });

  test('what both programs hold notes and phrases to (src/common/note_policy.h)', () => {
    assert.equal(strength.NOTE_ITERATIONS, value('NoteIterations'));
    const limits = Object.fromEntries([...pageHtml.matchAll(/<input id="(phrase2?)"[^>]*\bmaxlength="(\d+)"/g)].map((m) => [m[1], Number(m[2])]));
    assert.deepEqual(limits, { phrase: value('MaxPhraseChars'), phrase2: value('MaxPhraseChars') });
    assert.equal(ciphers.CIPHERS[0].id, value('DefaultCipher'));
    assert.deepEqual([...pageHtml.matchAll(/<option value="([^"]+)" selected/g)].map((m) => m[1]), [value('DefaultCipher')]);
  });

  test('UTF-8: the head judged for UTF-16, and the byte-order mark (src/common/utf8.{h,cpp})', () => {
    assert.equal(utf8Module.UTF16_HEAD, value('Utf16Head'));
    const bom = value('Utf8Bom');
    assert.equal(latin1(new TextEncoder().encode('\ufeff')), bom);
    assert.equal(latin1(files.fileBytes('x')), bom + 'x');
    assert.equal(utf8Module.withoutBom('\ufeffx'), 'x');
  });

  test('the phrase rating (src/phrase/strength.h, words.h)', () => {
    const perSecond = /AttackerGuessesPerSecond\(\)\s*noexcept\s*\{\s*return\s+([^;]+);/.exec(cpp('phrase/strength.h'));
    assert.ok(perSecond, 'AttackerGuessesPerSecond() in src/phrase/strength.h');
    const rows = [
      ['AttackerGpus', 'ATTACKER_GPUS'],
      ['FairFromSeconds', 'FAIR_FROM_SECONDS'],
      ['StrongFromSeconds', 'STRONG_FROM_SECONDS'],
      ['VeryStrongFromSeconds', 'VERY_STRONG_FROM_SECONDS'],
    ];
    for (const [name, page] of rows) assert.equal(strength[page], value(name), `${name} and ${page}`);
    assert.equal(strength.ATTACKER_GUESSES_PER_SECOND, arithmetic(defs, perSecond[1], true).value);
    assert.equal(words.LIST_SIZE, value('SuggestionListSize'));
    assert.equal(words.DEFAULT_WORDS, value('DefaultSuggestedWords'));
  });
});
