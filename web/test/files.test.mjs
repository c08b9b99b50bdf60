// Files the page opens and saves, judged as the editor judges them (src/common/utf8.cpp): strict
// UTF-8, UTF-16 refused, the editor's reasons with the byte offset, and saving with a byte-order
// mark and CR LF line breaks; and a note found in the bytes of a file that is no UTF-8 text, as
// haw open finds it.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { describe, test } from 'node:test';
import { files, messages, reader, utf8Module, vector } from './support.mjs';

const bytes = (...parts) => new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...Buffer.from(p, 'latin1')] : p)));
const reason = (r) => ({ message: `${messages.CANNOT_READ}x.txt: ${r}` });
const at = (offset) => reason(messages.FILE_INVALID_BYTE_AT.replace('%1', String(offset)));

describe('opening a file', () => {
  test('what opens, and what is refused with which reason', () => {
    const cases = [
      ['empty', bytes(), { text: '' }],
      ['ASCII', bytes('plain text\r\n'), { text: 'plain text\r\n' }],
      ['UTF-8', bytes([0x47, 0x72, 0xc3, 0xbc, 0xc3, 0x9f, 0x65, 0x20, 0xf0, 0x9f, 0x99, 0x82]), { text: 'Grüße 🙂' }],
      ['a byte-order mark is left out, a second one kept', bytes([0xef, 0xbb, 0xbf, 0xef, 0xbb, 0xbf], 'a'), { text: '\ufeffa' }],
      ['zeros at both parities are not UTF-16', bytes([0, 0, 0, 0, 0x41, 0]), { text: '\0\0\0\0A\0' }],
      ['UTF-16 LE mark', bytes([0xff, 0xfe], 'a', [0]), reason(messages.FILE_UTF16)],
      ['UTF-16 BE mark', bytes([0xfe, 0xff, 0], 'a'), reason(messages.FILE_UTF16)],
      ['UTF-16 LE without a mark', bytes('h\0e\0l\0l\0o\0'), reason(messages.FILE_UTF16)],
      ['UTF-16 BE without a mark', bytes('\0h\0e\0l\0l\0o'), reason(messages.FILE_UTF16)],
      ['a stray continuation byte', bytes('ab', [0x80], 'cd'), at(2)],
      ['a byte that never starts a character', bytes('abc', [0xff]), at(3)],
      ['an overlong form', bytes([0xc0, 0x80]), at(0)],
      ['an overlong three-byte form', bytes('x', [0xe0, 0x80, 0x80]), at(1)],
      ['a surrogate', bytes('xy', [0xed, 0xa0, 0x80]), at(2)],
      ['above U+10FFFF', bytes([0xf4, 0x90, 0x80, 0x80]), at(0)],
      ['a sequence broken off before its end', bytes('ab', [0xe2, 0x82], 'x'), at(2)],
      ['the file ends inside a character', bytes('ab', [0xe2, 0x82]), reason(messages.FILE_TRUNCATED_UTF8)],
      ['the file ends inside a four-byte character', bytes('ab', [0xf0, 0x9f, 0x99]), reason(messages.FILE_TRUNCATED_UTF8)],
    ];
    for (const [name, data, expected] of cases) assert.deepEqual(files.decodeFile('x.txt', data), expected, name);
  });

  test('the offset found is where strict decoding fails, on random bytes', () => {
    const strict = new TextDecoder('utf-8', { fatal: true });
    for (let i = 0; i < 3000; ++i) {
      const data = new Uint8Array(randomBytes(1 + (i % 12)).map((b) => (i % 3 === 0 ? b : b | 0x80)));
      const bad = utf8Module.findInvalidUtf8(data);
      let ok = true;
      try {
        strict.decode(data);
      } catch {
        ok = false;
      }
      assert.equal(bad === null, ok, Buffer.from(data).toString('hex'));
      if (bad) {
        // Everything before the offset is well-formed; at it, decoding fails.
        assert.doesNotThrow(() => strict.decode(data.subarray(0, bad.offset)));
        assert.throws(() => strict.decode(data.subarray(0, bad.truncated ? data.length : bad.offset + 4)));
      }
    }
  });
});

test('a box is saved as the editor saves: a byte-order mark, UTF-8 and CR LF line breaks', () => {
  const cases = [
    ['', [0xef, 0xbb, 0xbf]],
    ['a\nb', [0xef, 0xbb, 0xbf, 0x61, 0x0d, 0x0a, 0x62]],
    ['a\r\nb\rc\n', [0xef, 0xbb, 0xbf, 0x61, 0x0d, 0x0a, 0x62, 0x0d, 0x0a, 0x63, 0x0d, 0x0a]],
    ['ü', [0xef, 0xbb, 0xbf, 0xc3, 0xbc]],
  ];
  for (const [text, expected] of cases) assert.deepEqual([...files.fileBytes(text)], expected, JSON.stringify(text));
});

describe('a note in a file that is not UTF-8', () => {
  const note = vector('doc-gcm').note;
  const lines = note.split('\r\n').slice(0, -1);

  test('is found in the bytes whatever stands around it; the note alone is kept', () => {
    // name, the file's bytes, the note found (null: none)
    const cases = [
      ['Latin-1 around', bytes('Gr\xfc\xdfe aus K\xf6ln,\r\n\r\n', note, '\r\nBis bald\r\n'), note],
      ['a byte-order mark, then Latin-1', bytes([0xef, 0xbb, 0xbf], 'Gr\xfc\xdfe\n', note), note],
      ['binary before, LF line breaks', bytes([0, 0xff, 0xfe, 0x80, 10], note.replace(/\r\n/g, '\n')), note.replace(/\r\n/g, '\n')],
      ['quoted in a Latin-1 reply', bytes('Anne schrieb:\n', lines.map((l) => `> ${l}\n`).join(''), '\nDanke, Gr\xfc\xdfe\n'), lines.map((l) => l + '\r\n').join('')],
      ['Latin-1 without a note', bytes('Gr\xfc\xdfe\r\n'), null],
      ['a note in UTF-16 is no ASCII note', Buffer.from('\ufeff' + note, 'utf16le'), null],
    ];
    for (const [name, data, found] of cases) {
      assert.equal(files.noteInBytes(new Uint8Array(data)), found, name);
      if (found) assert.equal(reader.readNote(found).status, 'nsOk', name);
    }
  });

  test('keeps UTF-8 as text and every other byte apart, so that no byte becomes another', () => {
    const cases = [
      [bytes('plain'), 'plain'],
      [bytes([0xc3, 0xbc, 0xfc, 0x41]), '\u00fc\udcfcA'],
      [bytes('x', [0xe2, 0x82], 'y'), 'x\udce2\udc82y'],
      [bytes('end', [0xf0, 0x9f, 0x99]), 'end\udcf0\udc9f\udc99'],
      [bytes([0xef, 0xbb, 0xbf, 0xef, 0xbb, 0xbf, 0xff]), '\ufeff\udcff'],
      [bytes([0xed, 0xa0, 0x80]), '\udced\udca0\udc80'],
    ];
    for (const [data, text] of cases) assert.equal(files.decodeBytes(data), text, Buffer.from(data).toString('hex'));
  });
});
