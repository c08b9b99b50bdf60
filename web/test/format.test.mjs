// The page's note modules (envelope, reader, seal, extract, base64, ascii) against the note
// vectors and the rules of docs/note-format.md, in Node.
import assert from 'node:assert/strict';
import { createCipheriv, createHmac } from 'node:crypto';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { ROOT, ascii, base64, ciphers, envelope, extract, loadStatusMessages, loadVectors, messages, printable, reader, seal, sha256, strength, unescapePlain, utf8, utf8Module, vector } from './support.mjs';

const STATUSES = ['nsOk', 'nsNotArmoured', 'nsBadHeader', 'nsNewerVersion', 'nsDamaged', 'nsWrongPhrase', 'nsNoProvider'];
// The lowest count a reader accepts keeps the round trips quick; the page's own count is checked
// on the notes it seals (page.test.mjs).
const ITERATIONS = 100000;

function environmentOf(v) {
  return v.fields.unavailable ? { unavailable: new Set([v.fields.unavailable]) } : {};
}

// Hands out the given salt and nonce, as the vector was sealed with them.
function scriptedRandom(...parts) {
  const calls = [];
  return {
    calls,
    random(count) {
      const next = parts[calls.length];
      calls.push(count);
      assert.ok(next, 'more random draws than the writer makes');
      assert.equal(next.length, count);
      return new Uint8Array(next);
    },
  };
}

describe('note vectors', () => {
  const vectors = loadVectors();

  test('the folder holds the cases, and every status has one', () => {
    assert.ok(vectors.length >= 50, `only ${vectors.length} vectors`);
    assert.deepEqual([...new Set(vectors.map((v) => v.fields.expect))].sort(), [...STATUSES].sort());
  });

  for (const v of vectors) {
    test(`${v.name}: ${v.fields.comment ?? ''}`, async () => {
      const { expect, detail = '', phrase = '', stage } = v.fields;
      assert.ok(STATUSES.includes(expect), `unknown expect: ${expect}`);
      const env = environmentOf(v);
      if (stage === 'read') {
        const read = reader.readNote(v.note, env);
        assert.equal(read.status, expect);
        assert.equal(read.detail, detail);
        assert.equal(read.envelope !== undefined, expect === 'nsOk');
      } else {
        assert.equal(stage, undefined);
        const opened = await seal.openNote(v.note, utf8(phrase), env);
        assert.equal(opened.status, expect);
        assert.equal(opened.detail, detail);
        if (expect === 'nsOk') {
          assert.ok(v.fields.sha256, 'an opening vector needs sha256:');
          assert.equal(sha256(opened.plain), v.fields.sha256);
        } else {
          assert.equal(opened.plain, undefined);
        }
      }
      if (v.fields.kind) assert.equal(envelope.classifyText(v.note), v.fields.kind);

      // Sealing the plaintext again with the same salt and nonce gives the very same note.
      if (v.fields.salt) {
        const plain = utf8(unescapePlain(v.fields.plain));
        assert.equal(sha256(plain), v.fields.sha256);
        const read = reader.readNote(v.note, env).envelope;
        const scripted = scriptedRandom(Buffer.from(v.fields.salt, 'hex'), Buffer.from(v.fields.nonce, 'hex'));
        const sealed = await seal.sealNote(plain, utf8(phrase), read.iterations, read.cipher, { random: scripted.random });
        assert.equal(sealed, v.note);
        assert.equal(scripted.calls.length, 2);
      }
    });
  }
});

describe('sealing', () => {
  const texts = [
    ['empty', new Uint8Array(0)],
    ['one line', utf8('Meet me at six.')],
    ['lines and UTF-8', utf8('Grüße aus Köln\r\n— 15 °C 🙂\r\n')],
    ['not UTF-8 at all', new Uint8Array([0xff, 0x00, 0xfe, 0x80])],
    ['several body lines', new Uint8Array(1000).map((_, i) => (i * 7) & 0xff)],
  ];

  for (const cipher of ciphers.CIPHERS) {
    for (const phrase of ['päßwörd', '']) {
      test(`${cipher.id} ${phrase ? 'with a phrase' : 'without a phrase'}: the note's layout, and it opens again`, async () => {
        const kdf = phrase ? 'pbkdf2-sha256' : 'none';
        const header = phrase ? `HAW/2/${cipher.id}/${kdf}/${ITERATIONS}/${cipher.keyBytes * 8}` : `HAW/2/${cipher.id}/none/0/0`;
        for (const [name, plain] of texts) {
          const note = await seal.sealNote(plain, utf8(phrase), ITERATIONS, cipher.id);
          assert.ok(note.endsWith('\r\n'), name);
          const lines = note.slice(0, -2).split('\r\n');
          assert.ok(!lines.some((l) => /[\r\n]/.test(l)), `${name}: a line break other than CR LF`);
          assert.equal(lines[0], envelope.bannerLine(envelope.START_KIND));
          assert.equal(lines[1], header);
          assert.match(lines[2], new RegExp(`^salt=[A-Za-z0-9+/]{22}== nonce=[A-Za-z0-9+/=]{${Math.ceil(cipher.nonceBytes / 3) * 4}}$`));
          assert.equal(lines.at(-1), envelope.bannerLine(envelope.END_KIND));
          const body = lines.slice(3, -1);
          assert.ok(body.length >= 1);
          body.slice(0, -1).forEach((l) => assert.equal(l.length, 64, name));
          assert.ok(body.at(-1).length >= 1 && body.at(-1).length <= 64, name);
          assert.equal(envelope.classifyText(note), phrase ? 'tkEncrypted' : 'tkScrambled');

          const opened = await seal.openNote(note, utf8(phrase), {});
          assert.equal(opened.status, 'nsOk', `${name}: ${opened.detail}`);
          assert.deepEqual(opened.plain, plain, name);
        }
      });
    }

    test(`${cipher.id}: a wrong phrase or a changed body character is refused`, async () => {
      const note = await seal.sealNote(utf8('the plans'), utf8('right'), 100000, cipher.id);
      const wrong = await seal.openNote(note, utf8('wrong'));
      assert.deepEqual([wrong.status, wrong.plain], ['nsWrongPhrase', undefined]);
      const lines = note.split('\r\n');
      lines[3] = (lines[3][0] === 'A' ? 'B' : 'A') + lines[3].slice(1);
      const changed = await seal.openNote(lines.join('\r\n'), utf8('right'));
      assert.deepEqual([changed.status, changed.plain], ['nsWrongPhrase', undefined]);
    });
  }

  test('refuses what the editor refuses, with its reasons', async () => {
    const cases = [
      [['x', 'p', ITERATIONS, 'twofish'], 'Unknown cipher: twofish'],
      [['x', 'p', 99999, 'aes-256-gcm'], 'Iteration count 99999 is outside 100000..10000000'],
      [['x', 'p', 10000001, 'aes-256-gcm'], 'Iteration count 10000001 is outside 100000..10000000'],
      [['x', '', 0, 'chacha20-poly1305', { unavailable: new Set(['CHACHA20_POLY1305']) }], 'This machine has no provider for chacha20-poly1305'],
    ];
    for (const [[plain, phrase, iterations, cipher, env], message] of cases)
      await assert.rejects(seal.sealNote(utf8(plain), utf8(phrase), iterations, cipher, env), { message });
  });

  test('a scrambled note ignores the iteration count, and the scramble key repeats its text', async () => {
    const note = await seal.sealNote(utf8('x'), new Uint8Array(0), 0, 'aes-256-gcm');
    assert.equal(note.split('\r\n')[1], 'HAW/2/aes-256-gcm/none/0/0');
    assert.equal(new TextDecoder().decode(seal.scrambleKey(32)), 'hush.and.write/scramble/k1hush.a');
    assert.equal(seal.scrambleKey(64).length, 64);
  });
});

// A scrambled note's key is public, so Node's OpenSSL can seal CBC bodies the writer never makes:
// blocks with any last byte, or a ciphertext cut off mid-block, each with a valid tag.
test('aes-256-cbc-hmac: the tag first, then whole blocks, then only the last padding byte', async () => {
  const key = seal.scrambleKey(64);
  const iv = Buffer.alloc(16, 7);
  const header = 'HAW/2/aes-256-cbc-hmac/none/0/0';
  const noteOf = (ct) => {
    const tag = createHmac('sha256', key.subarray(32)).update(header).update(iv).update(ct).digest();
    const body = Buffer.concat([ct, tag]).toString('base64');
    const lines = [envelope.bannerLine(envelope.START_KIND), header, `salt=${'A'.repeat(22)}== nonce=${iv.toString('base64')}`, body, envelope.bannerLine(envelope.END_KIND)];
    return lines.join('\r\n') + '\r\n';
  };
  const rawCbc = (plain) => {
    const c = createCipheriv('aes-256-cbc', key.subarray(0, 32), iv).setAutoPadding(false);
    return Buffer.concat([c.update(plain), c.final()]);
  };
  const blocks = (...last) => Buffer.concat([Buffer.from('sixteen bytes...'), Buffer.from([...Buffer.from('twelve bytes'), ...last])]);
  const cases = [
    ['padding 4, bytes before it not checked', rawCbc(blocks(9, 8, 7, 4)), 'nsOk', '', 'sixteen bytes...twelve bytes'],
    ['padding 16', rawCbc(Buffer.concat([Buffer.from('sixteen bytes...'), Buffer.alloc(16, 16)])), 'nsOk', '', 'sixteen bytes...'],
    ['last byte 0', rawCbc(blocks(1, 2, 3, 0)), 'nsDamaged', 'Bad CBC padding'],
    ['last byte 17', rawCbc(blocks(1, 2, 3, 17)), 'nsDamaged', 'Bad CBC padding'],
    ['not whole blocks', rawCbc(blocks(4, 4, 4, 4)).subarray(0, 31), 'nsDamaged', 'CBC data must be a non-empty multiple of 16 bytes'],
    ['shorter than a block and the tag', rawCbc(blocks(4, 4, 4, 4)).subarray(0, 15), 'nsDamaged', 'Ciphertext too short'],
  ];
  for (const [name, ct, status, detail, plain] of cases) {
    const opened = await seal.openNote(noteOf(ct), new Uint8Array(0));
    assert.deepEqual([opened.status, opened.detail], [status, detail], name);
    if (plain !== undefined) assert.equal(Buffer.from(opened.plain).toString('latin1'), plain, name);
  }
  // A changed tag is refused before anything is decrypted, whatever the padding.
  const note = noteOf(rawCbc(blocks(1, 2, 3, 0)));
  const lines = note.split('\r\n');
  lines[3] = lines[3].slice(0, 60) + (lines[3][60] === 'A' ? 'B' : 'A') + lines[3].slice(61); // in the tag
  const tampered = lines.join('\r\n');
  assert.equal((await seal.openNote(tampered, new Uint8Array(0))).status, 'nsWrongPhrase');
});

describe('the reader rules of docs/note-format.md', () => {
  test('Base64: blanks skipped, padding optional, and only where it completes a group', () => {
    const valid = [
      ['', ''],
      ['QQ', 'A'],
      ['QQ==', 'A'],
      ['QQ=', 'A'],
      ['QR==', 'A'], // unused low bits are ignored
      ['QUI', 'AB'],
      ['QUI=', 'AB'],
      ['QUJD', 'ABC'],
      [' Q U\tJ\r\nD ', 'ABC'],
      ['QUJDRA', 'ABCD'],
    ];
    for (const [text, bytes] of valid) assert.equal(Buffer.from(base64.base64Decode(text)).toString('latin1'), bytes, JSON.stringify(text));
    for (const text of ['Q', 'QQ===', 'QUI==', 'QUJD=', '=', 'QU=I', 'QUJD\vRA', 'QUJ-', 'QUJ_', 'QUJDé'])
      assert.equal(base64.base64Decode(text), null, JSON.stringify(text));
  });

  test('Base64: what the writer writes is standard Base64, cut into lines when asked', () => {
    for (let n = 0; n < 200; n += 7) {
      const bytes = new Uint8Array(n).map((_, i) => (i * 151 + n) & 0xff);
      const standard = Buffer.from(bytes).toString('base64');
      assert.equal(base64.base64Encode(bytes), standard);
      assert.equal(base64.base64Encode(bytes, 64), standard.match(/.{1,64}/g)?.join('\r\n') ?? '');
      assert.deepEqual(base64.base64Decode(standard), bytes);
    }
  });

  test('numbers: signed 32 bits, decimal or hexadecimal, hexadecimal as a bit pattern', () => {
    const cases = [
      ['600000', 600000],
      ['+600000', 600000],
      ['0600000', 600000],
      ['-600000', -600000],
      ['$927C0', 600000],
      ['x927c0', 600000],
      ['X927C0', 600000],
      ['0x927C0', 600000],
      ['0X927c0', 600000],
      ['$FFFFFFFF', -1],
      ['-$1', -1],
      ['2147483647', 2147483647],
      ['-2147483648', -2147483648],
      ['2147483648', null],
      ['-2147483649', null],
      ['$100000000', null],
      ['', null],
      ['+', null],
      ['0x', null],
      ['$', null],
      ['12a', null],
      ['1 2', null],
      ['0x1g', null],
    ];
    for (const [text, value] of cases) assert.equal(ascii.tryParseInt32(text), value, JSON.stringify(text));
  });

  test('banners: the canonical lines, and what else counts as one', () => {
    const start = envelope.bannerLine(envelope.START_KIND);
    const end = envelope.bannerLine(envelope.END_KIND);
    assert.equal(start.length, 70);
    assert.equal(end.length, 70);
    const cases = [
      [start, true, false],
      [end, false, true],
      ['*** start hush-and-write ***', true, false],
      ['**** BEGIN START OF A HUSH-AND-WRITE NOTE ****', true, false],
      ['  *\tEND \t hush-and-write*  ', false, true],
      ['START HUSH-AND-WRITE', false, false],
      ['*** START HUSH-AND-WRITE', false, false],
      ['*** HUSH-AND-WRITE ***', false, false],
      ['*** END ***', false, false],
    ];
    for (const [line, isStart, isEnd] of cases) {
      assert.equal(envelope.isBannerLine(line, envelope.START_KIND), isStart, line);
      assert.equal(envelope.isBannerLine(line, envelope.END_KIND), isEnd, line);
    }
  });
});

const THE_PLANS = 'the plans';
const theNote = await seal.sealNote(utf8(THE_PLANS), new Uint8Array(0), 0, 'aes-256-gcm');
const otherNote = await seal.sealNote(utf8('other plans'), new Uint8Array(0), 0, 'aes-256-gcm');

describe('finding a note inside an e-mail', () => {
  const noteLines = theNote.slice(0, -2).split('\r\n');
  const quote = (text, prefix, eol = '\r\n') =>
    text
      .split(/\r\n|\r|\n/)
      .slice(0, -1)
      .map((l) => prefix + l + eol)
      .join('');
  const linesOf = (from, to, prefix = '') => noteLines.slice(from, to).map((l) => prefix + l + '\r\n').join('');

  // name, mail, first and last line of the note, quote depth, text around it
  const mails = [
    ['bare', theNote, 1, 5, 0, false],
    ['blank lines around', '\r\n  \r\n' + theNote + '\r\n\r\n', 3, 7, 0, false],
    ['text before and after', 'Hi Bob,\r\n\r\nhere it is:\r\n' + theNote + '\r\nRegards,\r\nAlice\r\n', 4, 8, 0, true],
    ['LF only with signature', 'Note:\n' + quote(theNote, '', '\n') + '-- \nAlice\n', 2, 6, 0, true],
    ['banner-like line before', '*** urgent ***\r\n' + theNote, 2, 6, 0, true],
    ['quoted reply', 'On Monday, Alice wrote:\r\n> Hi Bob,\r\n>\r\n' + quote(theNote, '> ') + '>\r\n> Alice\r\n\r\nThanks!\r\n', 4, 8, 1, true],
    ['quoted without blank', quote(theNote, '>'), 1, 5, 1, false],
    ['quoted, CR only', 'Alice wrote:\r' + quote(theNote, '> ', '\r') + '\rBye\r', 2, 6, 1, true],
    ['quoted twice', 'Bob wrote:\n' + quote(theNote, '>> ', '\n'), 2, 6, 2, true],
    ['quoted twice, spaced', quote(theNote, '> > '), 1, 5, 2, false],
    ['quoted with a TAB', quote(theNote, '>\t'), 1, 5, 1, false],
    ['quoted blank line in the body', linesOf(0, 3, '> ') + '>\r\n' + linesOf(3, 5, '> '), 1, 6, 1, false],
    ['unquoted blank line in the body', linesOf(0, 3, '> ') + '\r\n' + linesOf(3, 5, '> '), 1, 6, 1, false],
    ['a second note left alone', theNote + '\r\n' + otherNote, 1, 5, 0, true],
    ['after a byte-order mark', '\ufeffSee below.\r\n' + theNote, 2, 6, 0, true],
  ];

  for (const [name, mail, firstLine, lastLine, quoteDepth, surrounded] of mails) {
    test(name, async () => {
      const { note, location } = extract.extractNote(utf8Module.withoutBom(mail));
      assert.deepEqual(location, { found: true, endFound: true, firstLine, lastLine, quoteDepth, surrounded });
      assert.equal(envelope.classifyText(note), 'tkScrambled');
      const opened = await seal.openNote(note, new Uint8Array(0));
      assert.equal(opened.status, 'nsOk', opened.detail);
      assert.equal(new TextDecoder().decode(opened.plain), THE_PLANS);
    });
  }

  test('a text without a START banner is handed on unchanged, and is no note', () => {
    for (const text of ['', 'Dear diary,\ntoday nothing happened.\n', '> ********************  END   HUSH-AND-WRITE ****\n']) {
      const { note, location } = extract.extractNote(text);
      assert.equal(note, text);
      assert.equal(location.found, false);
      assert.equal(reader.readNote(note).status, 'nsNotArmoured');
    }
  });

  test('a quote that ends before the END banner leaves the reader to say so', () => {
    const mail = linesOf(0, 3, '> ') + 'I could not read the rest.\r\n' + linesOf(3, 5);
    const { note, location } = extract.extractNote(mail);
    assert.equal(location.found, true);
    assert.equal(location.endFound, false);
    assert.equal(location.surrounded, true);
    assert.deepEqual(reader.readNote(note), { status: 'nsBadHeader', detail: 'missing END banner' });
  });
});

// Every text the page shows must be the editor's own: each is a string literal of the C++ sources
// (adjacent literals joined), wherever the refactoring of the day has put it.
test("the page's messages are the editor's texts", () => {
  const literals = new Set();
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (/\.(cpp|h)$/.test(name)) {
        const source = readFileSync(path, 'utf8');
        for (const run of source.matchAll(/"(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*/g)) {
          const joined = [...run[0].matchAll(/"((?:[^"\\\n]|\\.)*)"/g)].map((m) => m[1]).join('');
          literals.add(joined.replace(/\\(.)/g, '$1'));
        }
      }
    }
  };
  walk(join(ROOT, 'src'));
  const shown = [
    messages.NO_TEXT_TO_ENCRYPT,
    messages.ALREADY_ENCRYPTED,
    messages.PHRASE_REQUIRED,
    messages.PHRASES_DIFFER,
    messages.CANNOT_ENCRYPT,
    messages.NO_TEXT_TO_DECRYPT,
    messages.PROMPT_OPEN,
    messages.NOT_UTF8,
    messages.SCRAMBLE_WARNING,
    messages.CANNOT_READ,
    messages.FILE_UTF16,
    messages.FILE_TRUNCATED_UTF8,
    messages.FILE_INVALID_BYTE_AT,
    messages.REPLACE_TEXT,
    messages.NOTHING_TO_SAVE,
    messages.DETAIL,
    ...Object.values(messages.STATUS_MESSAGES),
    ...Object.values(strength.TEXTS),
  ];
  for (const text of shown) assert.ok(literals.has(text), `not a text of the editor: ${text}`);
  assert.deepEqual(Object.keys(messages.STATUS_MESSAGES).sort(), STATUSES.filter((s) => s !== 'nsOk').sort());
  // The error box adds a full stop only where the message has no closing punctuation.
  assert.equal(messages.errorBoxText(messages.NOT_UTF8), 'The decrypted text is not valid UTF-8.');
  assert.equal(messages.errorBoxText('Done.'), 'Done.');
  assert.equal(messages.errorBoxText(''), '');
});

// The refusals in the words of the vectors' status-messages.txt, which the editor's tests read too
// (tests/notes/reader_test.cpp): the page and the editor say the same.
test("the page refuses a note in the editor's words", () => {
  const shared = loadStatusMessages();
  assert.deepEqual(Object.keys(shared).sort(), STATUSES.filter((s) => s !== 'nsOk').sort());
  assert.deepEqual({ ...messages.STATUS_MESSAGES }, shared);
  assert.equal(messages.language(), 'en');
  for (const [status, message] of Object.entries(shared)) assert.equal(messages.noteStatusMessage(status), message, status);
  assert.equal(messages.noteStatusMessage('nsOk'), '');
});

// A phrase typed in another Unicode form than the one it was sealed with still opens the note;
// the form that did is reported, and sealing never changes the phrase's bytes.
describe('phrases in another Unicode form', () => {
  const composed = 'Zoë ate crème brûlée';
  const decomposed = composed.normalize('NFD');
  const mixed = 'Zoë ate cre\u0300me bru\u0302le\u0301e'; // neither NFC nor NFD
  const plain = utf8('for the phrase forms');

  test('the vectors hold a phrase in another form than the one sealed with', () => {
    const forms = loadVectors().filter((v) => v.name.startsWith('ok-phrase-form-'));
    assert.ok(forms.length > 0, 'no ok-phrase-form-* vector');
    assert.ok(
      forms.some((v) => v.fields.phrase.normalize('NFC') !== v.fields.phrase || v.fields.phrase.normalize('NFD') !== v.fields.phrase),
      'no vector phrase outside one of the forms',
    );
  });

  test('opens with the form that was sealed, and says which', async () => {
    // sealed with, typed, the form reported
    const cases = [
      [composed, composed, 'typed'],
      [decomposed, decomposed, 'typed'],
      [composed, decomposed, 'NFC'],
      [decomposed, composed, 'NFD'],
      [decomposed, mixed, 'NFD'],
      [composed, mixed, 'NFC'],
      [mixed, mixed, 'typed'],
    ];
    for (const [sealedWith, typed, form] of cases) {
      const note = await seal.sealNote(plain, utf8(sealedWith), ITERATIONS, 'chacha20-poly1305');
      const opened = await seal.openNote(note, utf8(typed));
      assert.equal(opened.status, 'nsOk', `${form}: ${JSON.stringify(typed)}`);
      assert.equal(opened.phraseForm, form);
      assert.deepEqual(opened.plain, plain);
    }
  });

  test('a phrase in neither form, a wrong phrase, and a phrase of no valid UTF-8 stay wrong, after trying each form once', async () => {
    const note = await seal.sealNote(plain, utf8(mixed), ITERATIONS, 'aes-256-gcm');
    // typed, derivations expected (as typed, then each other form that differs)
    const cases = [
      [composed, 2], // NFC = typed; NFD differs (the mixed form is neither)
      [decomposed, 2],
      ['plain ascii', 1],
      [new Uint8Array([0x61, 0xff]), 1],
    ];
    for (const [typed, derivations] of cases) {
      const steps = [];
      const opened = await seal.openNote(note, typeof typed === 'string' ? utf8(typed) : typed, { step: (s) => void steps.push(s) });
      assert.equal(opened.status, 'nsWrongPhrase', String(typed));
      assert.equal(opened.phraseForm, undefined);
      assert.deepEqual(
        steps.filter((s) => s.startsWith('derive')),
        ['derive', ...Array(derivations - 1).fill('deriveAgain')],
        String(typed),
      );
    }
  });

  test('sealing keeps the phrase as typed', async () => {
    const note = await seal.sealNote(plain, utf8(decomposed), ITERATIONS, 'aes-256-gcm');
    const read = reader.readNote(note).envelope;
    const tried = await seal.openEnvelope(read, utf8(decomposed));
    assert.equal(tried.phraseForm, 'typed');
    // Only the NFD bytes open it as typed: an NFC phrase needs the second try.
    assert.equal((await seal.openEnvelope(read, utf8(composed))).phraseForm, 'NFD');
  });

  test('the steps are told in order, and a scrambled note derives nothing', async () => {
    const steps = [];
    const env = { step: (s) => void steps.push(s) };
    const note = await seal.sealNote(plain, utf8('p'), ITERATIONS, 'aes-256-gcm', env);
    assert.deepEqual(steps.splice(0), ['derive', 'encrypt']);
    await seal.openNote(note, utf8('p'), env);
    assert.deepEqual(steps.splice(0), ['derive', 'decrypt']);
    await seal.openNote(await seal.sealNote(plain, new Uint8Array(0), 0, 'aes-256-gcm', env), new Uint8Array(0), env);
    assert.deepEqual(steps.splice(0), ['encrypt', 'decrypt']);
  });
});

// What a note or a file name brings into a detail is shown as haw prints it (src/cli/io.cpp): the
// cases of tests/cli/haw_hostile_input_test.cpp, with a byte that is not UTF-8 as files.ts keeps
// it.
describe('details as haw prints them', () => {
  test('control characters, DEL, C1 and bytes that are not UTF-8 as \\xNN; a backslash doubled', () => {
    const cases = [
      ['plain text, é and ✓', 'plain text, é and ✓'],
      ['x\x1b]0;PWNED\x07\x1b[2J', 'x\\x1b]0;PWNED\\x07\\x1b[2J'],
      ['tab\there\r\n', 'tab\\x09here\\x0d\\x0a'],
      ['del\x7f', 'del\\x7f'],
      ['c1 \u009b2J', 'c1 \\xc2\\x9b2J'],
      ['cut \udce2\udc9c', 'cut \\xe2\\x9c'],
      ['bad \udcff\udcfe', 'bad \\xff\\xfe'],
      ['back\\slash', 'back\\\\slash'],
      ['\u0000', '\\x00'],
      // A lone surrogate of another kind reaches haw as TextEncoder makes it, U+FFFD.
      ['lone \ud800', 'lone \ufffd'],
    ];
    for (const [text, shown] of cases) assert.equal(printable.printable(text), shown, JSON.stringify(text));
  });

  test('a name is quoted by its first 64 bytes at most, cut before a character, with an ellipsis', () => {
    const scrambled = vector('doc-scrambled').note;
    const header = scrambled.split('\r\n')[1];
    const withHeader = (line) => scrambled.replace(header, line);
    const withKeyName = (name) => scrambled.replace('salt=', `${name}=AAAA salt=`);
    const c = (n) => 'c'.repeat(n);
    // note, detail
    const cases = [
      [withHeader(`HAW/2/${c(64)}/none/0/0`), `unknown cipher: ${c(64)}`],
      [withHeader(`HAW/2/${c(65)}/none/0/0`), `unknown cipher: ${c(64)}\u2026`],
      [withHeader(`HAW/2/${c(1 << 20)}/none/0/0`), `unknown cipher: ${c(64)}\u2026`],
      [withHeader(`HAW/2/aes-256-gcm/${'k'.repeat(100)}/0/0`), `unknown key derivation: ${'k'.repeat(64)}\u2026`],
      [withKeyName('N'.repeat(100)), `unknown key ${'n'.repeat(64)}\u2026`],
      // "é" takes bytes 64 and 65: it goes whole.
      [withHeader(`HAW/2/${c(63)}é/none/0/0`), `unknown cipher: ${c(63)}\u2026`],
      [withHeader(`HAW/2/${c(62)}é/none/0/0`), `unknown cipher: ${c(62)}é`],
    ];
    for (const [note, detail] of cases) assert.equal(reader.readNote(note).detail, detail, detail.slice(0, 40));
    // Bytes that are no UTF-8 count one each, and the cut steps back over at most three bytes that
    // continue a sequence: once inside a character, whose bytes before the cut then stay bytes.
    const bytesCases = [
      [c(63) + '\udce9\udc80', c(63) + '\u2026'],
      [c(62) + '\u{1f600}', c(62) + '\u2026'],
      [c(61) + '\u{1f600}\udc80', c(61) + '\u2026'],
      [c(60) + '\u{1f600}\udc80\udc80', c(60) + '\udcf0\u2026'],
    ];
    for (const [name, quoted] of bytesCases) assert.equal(reader.quotedName(name), quoted, JSON.stringify(name));
  });

  test('format characters and separators by their code point; what lies around them stays', () => {
    const cases = [
      ['evil\u202etxt.exe', 'evil\\u202etxt.exe'],
      ['\u061c \u200e \u200f', '\\u061c \\u200e \\u200f'],
      ['\u202a\u202b\u202c\u202d', '\\u202a\\u202b\\u202c\\u202d'],
      ['\u2066\u2067\u2068\u2069', '\\u2066\\u2067\\u2068\\u2069'],
      ['zero\u200bwidth\u200c\u200d', 'zero\\u200bwidth\\u200c\\u200d'],
      ['\u2060\u2064 \ufeff \ufff9\ufffb', '\\u2060\\u2064 \\ufeff \\ufff9\\ufffb'],
      ['soft\u00adhyphen', 'soft\\u00adhyphen'],
      ['line\u2028para\u2029', 'line\\u2028para\\u2029'],
      ['tag \u{e0001}\u{e0041}\u{e007f}', 'tag \\U000e0001\\U000e0041\\U000e007f'],
      ['\u200a\u2010\u2027\u202f\u2030\u2065\ufffc', '\u200a\u2010\u2027\u202f\u2030\u2065\ufffc'],
      ['\u{e0080} \u{1f600}', '\u{e0080} \u{1f600}'],
      ['\\u202e as written', '\\\\u202e as written'],
    ];
    for (const [text, shown] of cases) assert.equal(printable.printable(text), shown, JSON.stringify(text));
  });
});
