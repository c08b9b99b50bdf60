// The header line, the key line and the note reader of src/notes/reader.cpp, with the checks
// src/notes/reader_checks.h shares.
import { asciiLowerCase, asciiSameText, isBlank, trim, tryParseInt32 } from './ascii';
import { base64Decode } from './base64';
import { findCipher, isCipherAvailable } from './ciphers';
import type { Bytes, CipherInfo } from './ciphers';
import { END_KIND, KDF_NONE, KDF_PBKDF2, MAX_ITERATIONS, MIN_ITERATIONS, SALT_BYTES, START_KIND, isBannerLine } from './envelope';
import type { Environment, NoteStatus, ReadResult } from './envelope';
import { LineCursor, findLineBreak, lineStartOf } from './lines';

const MAGIC = 'HAW';
const VERSION1_CIPHER = 'aes-256-gcm'; // version 1 had no cipher field

export function formatHeader(version: number, cipher: string, kdf: string, iterations: number, keyBits: number): string {
  const fields = [MAGIC, String(version)];
  if (version !== 1) fields.push(asciiLowerCase(cipher));
  fields.push(asciiLowerCase(kdf), String(iterations), String(keyBits));
  return fields.join('/');
}

interface Header {
  version: number;
  cipher: string; // as written
  kdf: string; // as written
  iterations: number;
  keyBits: number;
}

type Checked<T> = { ok: true; value: T } | { ok: false; status: NoteStatus; detail: string };

function fail<T>(status: NoteStatus, detail: string): Checked<T> {
  return { ok: false, status, detail };
}

// The header's syntax; a version of 3 or more is only read far enough to be named.
function parseHeader(line: string): Checked<Header> {
  const fields = line
    .split('/')
    .map(trim)
    .filter((f) => f.length > 0);
  const count = fields.length;
  const bad = (detail: string) => fail<Header>('nsBadHeader', detail);
  if (count < 5) return bad(`expected at least 5 fields, found ${count}`);
  if (!asciiSameText(fields[0], MAGIC)) return bad('not an HAW header');
  const version = tryParseInt32(fields[1]);
  if (version === null) return bad('version is not a number');

  const h: Header = { version, cipher: '', kdf: '', iterations: 0, keyBits: 0 };
  let kdfField: number;
  if (version === 1) {
    if (count !== 5) return bad(`version 1 header has ${count} fields, expected 5`);
    h.cipher = VERSION1_CIPHER;
    kdfField = 2;
  } else if (version >= 3 && count >= 6) {
    h.cipher = fields[2];
    return { ok: true, value: h };
  } else {
    if (count !== 6) return bad(`version ${version} header has ${count} fields, expected 6`);
    h.cipher = fields[2];
    kdfField = 3;
  }
  h.kdf = fields[kdfField];
  const iterations = tryParseInt32(fields[kdfField + 1]);
  if (iterations === null) return bad('iteration count is not a number');
  const keyBits = tryParseInt32(fields[kdfField + 2]);
  if (keyBits === null) return bad('key length is not a number');
  h.iterations = iterations;
  h.keyBits = keyBits;
  return { ok: true, value: h };
}

// The syntax, then whether the cipher is known and can run here, then the KDF's parameters.
function checkHeader(line: string, env: Environment): Checked<Header> {
  const parsed = parseHeader(trim(line));
  if (!parsed.ok) return parsed;
  const h = parsed.value;
  if (h.version !== 1 && h.version !== 2) return fail('nsNewerVersion', `format version ${h.version}`);
  const cipher = findCipher(h.cipher);
  if (!cipher) return fail('nsNewerVersion', 'unknown cipher: ' + quotedName(h.cipher));
  if (!isCipherAvailable(h.cipher, env.unavailable)) return fail('nsNoProvider', 'this machine has no provider for ' + h.cipher);
  const cipherBits = cipher.keyBytes * 8;
  if (asciiSameText(h.kdf, KDF_NONE)) {
    if (h.iterations !== 0 || h.keyBits !== 0) return fail('nsBadHeader', 'a scrambled note must carry zeroed KDF parameters');
  } else if (asciiSameText(h.kdf, KDF_PBKDF2)) {
    if (h.iterations < MIN_ITERATIONS || h.iterations > MAX_ITERATIONS)
      return fail('nsBadHeader', `iteration count ${h.iterations} is out of range`);
    if (h.keyBits !== cipherBits) return fail('nsBadHeader', `${h.cipher} needs a ${cipherBits}-bit key, header says ${h.keyBits}`);
  } else {
    return fail('nsNewerVersion', 'unknown key derivation: ' + quotedName(h.kdf));
  }
  return parsed;
}

// A name as a detail quotes it, as the editor's reader does: whole up to 64 bytes of UTF-8,
// otherwise cut there, before a UTF-8 sequence rather than inside it, and an ellipsis after it, so
// that a note naming its cipher with megabytes gets a short detail. A byte that is no UTF-8
// (U+DC80..U+DCFF, as files.ts keeps it) counts as that byte.
const QUOTED_NAME_BYTES = 64;

export function quotedName(name: string): string {
  const bytes: number[] = [];
  const charAt: number[] = []; // where the character of each byte starts in name
  for (let i = 0; i < name.length && bytes.length <= QUOTED_NAME_BYTES; ) {
    const code = name.codePointAt(i) as number;
    const units = code > 0xffff ? 2 : 1;
    const encoded = code >= 0xdc80 && code <= 0xdcff ? [code - 0xdc00] : new TextEncoder().encode(name.slice(i, i + units));
    for (const b of encoded) {
      bytes.push(b);
      charAt.push(i);
    }
    i += units;
  }
  if (bytes.length <= QUOTED_NAME_BYTES) return name;
  // A sequence is at most four bytes: its lead byte is at most three before the cut.
  let cut = QUOTED_NAME_BYTES;
  while (cut + 3 > QUOTED_NAME_BYTES && (bytes[cut] & 0xc0) === 0x80) --cut;
  // Only a sequence that is no UTF-8 can be cut inside: the bytes of it before the cut stay bytes.
  let first = cut;
  while (first > 0 && charAt[first - 1] === charAt[cut]) --first;
  const partial = bytes.slice(first, cut).map((b) => String.fromCharCode(0xdc00 + b));
  return name.slice(0, charAt[cut]) + partial.join('') + '\u2026';
}

// "salt=<b64> nonce=<b64>" in either order, pair by pair from the left.
function parseKeyLine(line: string): Checked<{ salt: Bytes; nonce: Bytes }> {
  let salt: Bytes | null = null;
  let nonce: Bytes | null = null;
  const bad = (detail: string) => fail<{ salt: Bytes; nonce: Bytes }>('nsBadHeader', detail);
  for (const piece of line.split(/[ \t]/)) {
    if (isBlank(piece)) continue;
    const eq = piece.indexOf('=');
    if (eq <= 0) return bad('key line is not name=value pairs');
    const name = asciiLowerCase(trim(piece.slice(0, eq)));
    const value = trim(piece.slice(eq + 1));
    if (name === 'salt') {
      salt = base64Decode(value);
      if (!salt) return bad('salt is not valid base64');
    } else if (name === 'nonce') {
      nonce = base64Decode(value);
      if (!nonce) return bad('nonce is not valid base64');
    } else {
      return bad('unknown key ' + quotedName(name));
    }
  }
  if (!salt) return bad('salt is missing');
  if (!nonce) return bad('nonce is missing');
  return { ok: true, value: { salt, nonce } };
}

// --- The reader ---

function isVisible(code: number): boolean {
  return code > 0x20;
}

// Validates a whole text as a note; never throws and touches no cryptography.
export function readNote(text: string, env: Environment = {}): ReadResult {
  let first = 0;
  while (first < text.length && !isVisible(text.charCodeAt(first))) ++first;
  if (first === text.length) return { status: 'nsNotArmoured', detail: '' };
  let last = text.length - 1;
  while (!isVisible(text.charCodeAt(last))) --last;

  const cursor = new LineCursor(text);
  cursor.pos = lineStartOf(text, first);
  const startLine = cursor.next() ?? '';
  if (!isBannerLine(startLine, START_KIND)) return { status: 'nsNotArmoured', detail: '' };

  const headerLine = cursor.next();
  const keyLine = headerLine === null ? null : cursor.next();
  const bodyStart = cursor.pos;
  const lastStart = lineStartOf(text, last);
  const lastLine = text.slice(lastStart, findLineBreak(text, last));
  // The END banner must come at least three lines after the START banner.
  if (headerLine === null || keyLine === null || lastStart < bodyStart || !isBannerLine(lastLine, END_KIND))
    return { status: 'nsBadHeader', detail: 'missing END banner' };

  const header = checkHeader(headerLine, env);
  if (!header.ok) return { status: header.status, detail: header.detail };
  const h = header.value;
  const cipher = findCipher(h.cipher) as CipherInfo;

  const keys = parseKeyLine(trim(keyLine));
  if (!keys.ok) return { status: keys.status, detail: keys.detail };
  const { salt, nonce } = keys.value;
  if (salt.length !== SALT_BYTES) return { status: 'nsBadHeader', detail: `salt is ${salt.length} bytes, expected ${SALT_BYTES}` };
  if (nonce.length !== cipher.nonceBytes)
    return { status: 'nsBadHeader', detail: `nonce is ${nonce.length} bytes, expected ${cipher.nonceBytes} for ${h.cipher}` };

  const body = text.slice(bodyStart, lastStart);
  if (isBlank(body)) return { status: 'nsBadHeader', detail: 'body is empty' };
  const sealed = base64Decode(body);
  if (!sealed) return { status: 'nsDamaged', detail: 'body is not valid base64' };
  if (sealed.length < cipher.tagBytes) return { status: 'nsDamaged', detail: 'body is too short to hold an authentication tag' };

  const lowerCipher = asciiLowerCase(h.cipher);
  const kdf = asciiLowerCase(h.kdf);
  return {
    status: 'nsOk',
    detail: '',
    envelope: {
      header: formatHeader(h.version, lowerCipher, kdf, h.iterations, h.keyBits),
      cipher: lowerCipher,
      kdf,
      iterations: h.iterations,
      keyBits: h.keyBits,
      salt,
      nonce,
      sealed,
    },
  };
}
