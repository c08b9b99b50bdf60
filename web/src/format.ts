// The note format of docs/note-format.md: the same reader, writer and statuses as the editor and
// haw. Texts are JavaScript strings; a note is ASCII, and any other character of a pasted text
// is simply not one the format knows, as any byte above 7F is not to the editor.
import { AuthError, Bytes, CIPHERS, CipherInfo, DamagedError, open, pbkdf2Sha256, providerAvailable, randomBytes, seal } from './ciphers';

export { CIPHERS } from './ciphers';
export type { Bytes, CipherInfo } from './ciphers';

export type NoteStatus = 'nsOk' | 'nsNotArmoured' | 'nsBadHeader' | 'nsNewerVersion' | 'nsDamaged' | 'nsWrongPhrase' | 'nsNoProvider';
export type TextKind = 'tkPlain' | 'tkEncrypted' | 'tkScrambled';

// What the machine offers; tests replace the randomness and declare providers missing.
export interface Environment {
  readonly random?: (count: number) => Bytes;
  readonly unavailable?: ReadonlySet<string>;
  // Told before each slow step, and awaited, so that a page can show the step first.
  readonly step?: (step: Step) => void | Promise<void>;
}

export type Step = 'derive' | 'deriveAgain' | 'decrypt' | 'encrypt';

// The phrase as typed, or the other Unicode normalization form that opened the note.
export type PhraseForm = 'typed' | 'NFC' | 'NFD';

export interface Envelope {
  readonly header: string; // canonical: the additional authenticated data
  readonly cipher: string; // lower case
  readonly kdf: string; // lower case
  readonly iterations: number;
  readonly keyBits: number;
  readonly salt: Bytes;
  readonly nonce: Bytes;
  readonly sealed: Bytes;
}

export interface ReadResult {
  readonly status: NoteStatus;
  readonly detail: string;
  readonly envelope?: Envelope; // exactly when status is nsOk
}

export interface OpenResult {
  readonly status: NoteStatus;
  readonly detail: string;
  readonly plain?: Bytes; // exactly when status is nsOk; the caller wipes it
  readonly phraseForm?: PhraseForm; // exactly when status is nsOk
}

export const START_KIND = ' START  ';
export const END_KIND = '  END   ';
export const KDF_PBKDF2 = 'pbkdf2-sha256';
export const KDF_NONE = 'none';
export const FORMAT_VERSION = 2;
export const MIN_ITERATIONS = 100000;
export const MAX_ITERATIONS = 10000000;
export const SALT_BYTES = 16;
export const BODY_LINE_WIDTH = 64;

const MAGIC = 'HAW';
const VERSION1_CIPHER = 'aes-256-gcm'; // version 1 had no cipher field
const PRODUCT_WORD = 'HUSH-AND-WRITE';
const LEADING_ASTERISKS = 22;
const BANNER_WIDTH = 70;
const CRLF = '\r\n';
// Not a secret: every copy must rebuild the same key to open scrambled notes written by others.
const SCRAMBLE_TEXT = 'hush.and.write/scramble/k1';

// --- ASCII rules: only A-Z / a-z fold, and "blank" is any code up to 20 hex ---

function asciiUpper(s: string): string {
  return s.replace(/[a-z]+/g, (m) => m.toUpperCase());
}

function asciiLower(s: string): string {
  return s.replace(/[A-Z]+/g, (m) => m.toLowerCase());
}

export function asciiSameText(a: string, b: string): boolean {
  return a.length === b.length && asciiLower(a) === asciiLower(b);
}

function isTrimmed(code: number): boolean {
  return code <= 0x20;
}

export function trim(s: string): string {
  let begin = 0;
  let end = s.length;
  while (begin < end && isTrimmed(s.charCodeAt(begin))) ++begin;
  while (end > begin && isTrimmed(s.charCodeAt(end - 1))) --end;
  return begin === 0 && end === s.length ? s : s.slice(begin, end);
}

export function isBlank(s: string): boolean {
  for (let i = 0; i < s.length; ++i) if (!isTrimmed(s.charCodeAt(i))) return false;
  return true;
}

function hexDigit(code: number): number {
  if (code >= 0x30 && code <= 0x39) return code - 0x30;
  if (code >= 0x61 && code <= 0x66) return code - 0x61 + 10;
  if (code >= 0x41 && code <= 0x46) return code - 0x41 + 10;
  return -1;
}

// The one integer syntax of the format: a signed 32-bit number, decimal or "$"/"x"/"0x" hex, a
// hex value being a 32-bit pattern. Null when the text is not one.
export function parseInt32(s: string): number | null {
  let i = 0;
  while (i < s.length && (s[i] === ' ' || s[i] === '\t')) ++i;
  let negative = false;
  if (s[i] === '+' || s[i] === '-') {
    negative = s[i] === '-';
    ++i;
  }
  let hex = false;
  if (s[i] === '$' || s[i] === 'x' || s[i] === 'X') {
    hex = true;
    ++i;
  } else if (i + 1 < s.length && s[i] === '0' && (s[i + 1] === 'x' || s[i + 1] === 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= s.length) return null;
  let acc = 0;
  for (; i < s.length; ++i) {
    const code = s.charCodeAt(i);
    const d = hex ? hexDigit(code) : code >= 0x30 && code <= 0x39 ? code - 0x30 : -1;
    if (d < 0) return null;
    acc = acc * (hex ? 16 : 10) + d;
    if (acc > 0xffffffff) return null;
  }
  if (hex) return negative ? (0 - acc) | 0 : acc | 0;
  const signed = negative ? -acc : acc;
  if (signed < -0x80000000 || signed > 0x7fffffff) return null;
  return signed === 0 ? 0 : signed; // no -0
}

// --- Lines: a line ends at CR, LF or CR LF ---

function findLineBreak(text: string, from: number): number {
  for (let i = from; i < text.length; ++i) {
    const c = text.charCodeAt(i);
    if (c === 13 || c === 10) return i;
  }
  return text.length;
}

function skipLineBreak(text: string, at: number): number {
  if (at >= text.length) return at;
  if (text.charCodeAt(at) === 13 && text.charCodeAt(at + 1) === 10) return at + 2;
  return at + 1;
}

function lineStartOf(text: string, at: number): number {
  while (at > 0) {
    const c = text.charCodeAt(at - 1);
    if (c === 13 || c === 10) break;
    --at;
  }
  return at;
}

// A line cursor: no empty line follows a final line break.
class LineCursor {
  pos = 0;
  constructor(private readonly text: string) {}
  next(): string | null {
    if (this.pos >= this.text.length) return null;
    const end = findLineBreak(this.text, this.pos);
    const line = this.text.slice(this.pos, end);
    this.pos = skipLineBreak(this.text, end);
    return line;
  }
}

// --- Base64: standard alphabet; blanks skipped, padding optional ---

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const INVALID = -1;
const SKIPPED = -2;
const PAD = -3;
const DECODE = (() => {
  const t = new Int8Array(128).fill(INVALID);
  for (let i = 0; i < 64; ++i) t[ALPHABET.charCodeAt(i)] = i;
  for (const c of '\t\n\r ') t[c.charCodeAt(0)] = SKIPPED;
  t['='.charCodeAt(0)] = PAD;
  return t;
})();

export function base64Decode(text: string): Bytes | null {
  const out = new Uint8Array(Math.floor(text.length / 4) * 3 + 3);
  let n = 0;
  let acc = 0;
  let inGroup = 0;
  let dataChars = 0;
  let pads = 0;
  for (let i = 0; i < text.length; ++i) {
    const code = text.charCodeAt(i);
    const v = code < 128 ? DECODE[code] : INVALID;
    if (v >= 0) {
      if (pads > 0) return null; // "=" may only end the text
      acc = (acc << 6) | v;
      ++dataChars;
      if (++inGroup === 4) {
        out[n++] = acc >>> 16;
        out[n++] = (acc >>> 8) & 0xff;
        out[n++] = acc & 0xff;
        inGroup = 0;
        acc = 0;
      }
    } else if (v === PAD) {
      if (++pads > 2) return null;
    } else if (v !== SKIPPED) {
      return null;
    }
  }
  if (dataChars === 0 || inGroup === 0) {
    if (pads !== 0) return null;
  } else if (inGroup === 1) {
    return null;
  } else if (inGroup === 2) {
    out[n++] = (acc >>> 4) & 0xff; // leftover bits are ignored
  } else {
    if (pads > 1) return null;
    out[n++] = (acc >>> 10) & 0xff;
    out[n++] = (acc >>> 2) & 0xff;
  }
  return out.slice(0, n);
}

// Padded Base64; lineWidth > 0 (a multiple of 4) cuts it into lines joined by CR LF.
export function base64Encode(data: Bytes, lineWidth = 0): string {
  const chars = Math.ceil(data.length / 3) * 4;
  const lines = lineWidth > 0 && chars > 0 ? Math.ceil(chars / lineWidth) : 1;
  const out = new Uint8Array(chars + 2 * (lines - 1));
  const alphabet = new Uint8Array(64);
  for (let i = 0; i < 64; ++i) alphabet[i] = ALPHABET.charCodeAt(i);
  let o = 0;
  let column = 0;
  for (let i = 0; i < data.length; i += 3) {
    if (lineWidth > 0 && column === lineWidth) {
      out[o++] = 13;
      out[o++] = 10;
      column = 0;
    }
    const have = Math.min(3, data.length - i);
    const b0 = data[i];
    const b1 = have > 1 ? data[i + 1] : 0;
    const b2 = have > 2 ? data[i + 2] : 0;
    out[o++] = alphabet[b0 >> 2];
    out[o++] = alphabet[((b0 & 3) << 4) | (b1 >> 4)];
    out[o++] = have > 1 ? alphabet[((b1 & 15) << 2) | (b2 >> 6)] : 61;
    out[o++] = have > 2 ? alphabet[b2 & 63] : 61;
    column += 4;
  }
  return new TextDecoder().decode(out);
}

// --- Banners and classification ---

export function bannerLine(kind: string): string {
  const line = '*'.repeat(LEADING_ASTERISKS) + kind + PRODUCT_WORD + ' ';
  return line.length < BANNER_WIDTH ? line + '*'.repeat(BANNER_WIDTH - line.length) : line;
}

// Blank runs to one space, ASCII upper case, trimmed.
export function normalizeBanner(line: string): string {
  return trim(asciiUpper(line.replace(/[ \t]+/g, ' ')));
}

function isFramed(s: string): boolean {
  return s.length >= 2 && s[0] === '*' && s[s.length - 1] === '*';
}

export function isBannerLine(line: string, kind: string): boolean {
  if (!isFramed(trim(line))) return false;
  const normal = normalizeBanner(line);
  if (normal === normalizeBanner(bannerLine(kind))) return true;
  return isFramed(normal) && normal.includes(normalizeBanner(kind)) && normal.includes(PRODUCT_WORD);
}

function nextNonBlankLine(cursor: LineCursor): string | null {
  for (let line = cursor.next(); line !== null; line = cursor.next()) if (!isBlank(line)) return line;
  return null;
}

// A quick look at the first two non-blank lines; needs no valid note.
export function classifyText(text: string): TextKind {
  const cursor = new LineCursor(text);
  const first = nextNonBlankLine(cursor);
  if (first === null || !isBannerLine(first, START_KIND)) return 'tkPlain';
  const second = nextNonBlankLine(cursor);
  if (second === null) return 'tkEncrypted';
  return asciiLower(second).includes('/' + KDF_NONE + '/') ? 'tkScrambled' : 'tkEncrypted';
}

// --- The header and key lines ---

export function formatHeader(version: number, cipher: string, kdf: string, iterations: number, keyBits: number): string {
  const fields = [MAGIC, String(version)];
  if (version !== 1) fields.push(asciiLower(cipher));
  fields.push(asciiLower(kdf), String(iterations), String(keyBits));
  return fields.join('/');
}

export function findCipher(id: string): CipherInfo | undefined {
  return CIPHERS.find((c) => asciiSameText(c.id, id));
}

function cipherAvailable(cipher: CipherInfo, env: Environment): boolean {
  return !env.unavailable?.has(cipher.provider) && providerAvailable(cipher.provider);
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
  const version = parseInt32(fields[1]);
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
  const iterations = parseInt32(fields[kdfField + 1]);
  if (iterations === null) return bad('iteration count is not a number');
  const keyBits = parseInt32(fields[kdfField + 2]);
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
  if (!cipherAvailable(cipher, env)) return fail('nsNoProvider', 'this machine has no provider for ' + h.cipher);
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
    const name = asciiLower(trim(piece.slice(0, eq)));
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

  const lowerCipher = asciiLower(h.cipher);
  const kdf = asciiLower(h.kdf);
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

// --- Keys, sealing and opening ---

// The fixed key of notes sealed without a phrase: the scramble text repeated and cut to length.
export function scrambleKey(length: number): Bytes {
  const key = new Uint8Array(Math.max(0, length));
  for (let i = 0; i < key.length; ++i) key[i] = SCRAMBLE_TEXT.charCodeAt(i % SCRAMBLE_TEXT.length);
  return key;
}

function ascii(s: string): Bytes {
  return new TextEncoder().encode(s);
}

// Opens what readNote read. Key-derivation failures throw, as in the editor.
//
// The same phrase typed on another system may come in another Unicode form ("ë" as one code
// point, or e and a combining diaeresis). When the phrase as typed opens nothing, its NFC and NFD
// forms are tried too, each that differs from it; sealing always keeps the phrase as typed.
export async function openEnvelope(envelope: Envelope, phrase: Bytes, env: Environment = {}): Promise<OpenResult> {
  const scrambled = asciiSameText(envelope.kdf, KDF_NONE);
  let result = await openWithPhrase(envelope, phrase, scrambled, 'derive', env);
  if (result.status !== 'nsWrongPhrase' || scrambled) return result.status === 'nsOk' ? { ...result, phraseForm: 'typed' } : result;
  for (const [form, bytes] of otherForms(phrase)) {
    try {
      const again = await openWithPhrase(envelope, bytes, false, 'deriveAgain', env);
      if (again.status === 'nsOk') return { ...again, phraseForm: form };
      result = again;
    } finally {
      bytes.fill(0);
    }
  }
  return result;
}

// The NFC and NFD forms of a phrase that is valid UTF-8, each once and only where it differs.
function otherForms(phrase: Bytes): [PhraseForm, Bytes][] {
  let typed: string;
  try {
    typed = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(phrase);
  } catch {
    return [];
  }
  const forms: [PhraseForm, Bytes][] = [];
  const seen = new Set([typed]);
  for (const form of ['NFC', 'NFD'] as const) {
    const other = typed.normalize(form);
    if (seen.has(other)) continue;
    seen.add(other);
    forms.push([form, new TextEncoder().encode(other)]);
  }
  return forms;
}

async function openWithPhrase(envelope: Envelope, phrase: Bytes, scrambled: boolean, derive: Step, env: Environment): Promise<OpenResult> {
  const cipher = findCipher(envelope.cipher) as CipherInfo;
  if (!scrambled) await env.step?.(derive);
  const key = scrambled ? scrambleKey(cipher.keyBytes) : await pbkdf2Sha256(phrase, envelope.salt, envelope.iterations, envelope.keyBits / 8);
  try {
    await env.step?.('decrypt');
    const plain = await open(cipher, key, envelope.nonce, ascii(envelope.header), envelope.sealed);
    return { status: 'nsOk', detail: '', plain };
  } catch (e) {
    if (e instanceof AuthError) return { status: 'nsWrongPhrase', detail: e.message };
    if (e instanceof DamagedError) return { status: 'nsDamaged', detail: e.message };
    throw e;
  } finally {
    key.fill(0);
  }
}

export async function openNote(text: string, phrase: Bytes, env: Environment = {}): Promise<OpenResult> {
  const read = readNote(text, env);
  if (!read.envelope) return { status: read.status, detail: read.detail };
  return openEnvelope(read.envelope, phrase, env);
}

// The complete note with CR LF line breaks. An empty phrase seals without one. Throws with the
// editor's reason on every failure.
export async function sealNote(plain: Bytes, phrase: Bytes, iterations: number, cipherId: string, env: Environment = {}): Promise<string> {
  const cipher = findCipher(cipherId);
  if (!cipher) throw new Error('Unknown cipher: ' + cipherId);
  if (!cipherAvailable(cipher, env)) throw new Error('This machine has no provider for ' + cipherId);
  const withPhrase = phrase.length > 0;
  if (withPhrase && (iterations < MIN_ITERATIONS || iterations > MAX_ITERATIONS))
    throw new Error(`Iteration count ${iterations} is outside ${MIN_ITERATIONS}..${MAX_ITERATIONS}`);

  const random = env.random ?? randomBytes;
  // Both are drawn, salt first, also for a scrambled note whose salt serves no purpose.
  const salt = random(SALT_BYTES);
  const nonce = random(cipher.nonceBytes);
  const header = withPhrase
    ? formatHeader(FORMAT_VERSION, cipher.id, KDF_PBKDF2, iterations, cipher.keyBytes * 8)
    : formatHeader(FORMAT_VERSION, cipher.id, KDF_NONE, 0, 0);
  if (withPhrase) await env.step?.('derive');
  const key = withPhrase ? await pbkdf2Sha256(phrase, salt, iterations, cipher.keyBytes) : scrambleKey(cipher.keyBytes);
  let sealed: Bytes;
  try {
    await env.step?.('encrypt');
    sealed = await seal(cipher, key, nonce, ascii(header), plain);
  } finally {
    key.fill(0);
  }
  return [
    bannerLine(START_KIND),
    header,
    'salt=' + base64Encode(salt) + ' nonce=' + base64Encode(nonce),
    base64Encode(sealed, BODY_LINE_WIDTH),
    bannerLine(END_KIND),
    '',
  ].join(CRLF);
}

// --- Finding a note inside an e-mail ---

export interface NoteLocation {
  readonly found: boolean; // a START banner line was found
  readonly endFound: boolean; // ... and an END banner line after it
  readonly firstLine: number; // counted from 1
  readonly lastLine: number;
  readonly quoteDepth: number; // ">" markers in front of every line of the note
  readonly surrounded: boolean; // non-blank lines outside the note were left out
}

function skipBlanks(s: string): string {
  let i = 0;
  while (i < s.length && (s[i] === ' ' || s[i] === '\t')) ++i;
  return s.slice(i);
}

// Most lines (every body line) cannot be banners: a banner's first visible character is "*".
function isBanner(line: string, kind: string): boolean {
  for (let i = 0; i < line.length; ++i) if (isVisible(line.charCodeAt(i))) return line[i] === '*' && isBannerLine(line, kind);
  return false;
}

function quoteDepthOf(line: string): { depth: number; rest: string } {
  let depth = 0;
  for (;;) {
    line = skipBlanks(line);
    if (line[0] !== '>') break;
    line = line.slice(1);
    ++depth;
  }
  return { depth, rest: line };
}

// Exactly depth markers and the blanks around them; null when there are fewer.
function stripQuote(line: string, depth: number): string | null {
  for (let k = 0; k < depth; ++k) {
    line = skipBlanks(line);
    if (line[0] !== '>') return null;
    line = line.slice(1);
  }
  return skipBlanks(line);
}

// The note inside a text: from the first line that is a START banner once its quote markers are
// removed, to the next END banner at the same depth. A line with fewer markers ends the quoted
// block and with it the note, and the reader then says what is missing. Without a START banner
// the text is handed back unchanged. Nothing here judges the note.
export function extractNote(text: string): { note: string; location: NoteLocation } {
  const cursor = new LineCursor(text);
  let lineNo = 0;
  let startPos = 0;
  let depth = 0;
  let startLine = '';
  let found = false;
  while (!found) {
    startPos = cursor.pos;
    const line = cursor.next();
    if (line === null) break;
    ++lineNo;
    const q = quoteDepthOf(line);
    depth = q.depth;
    startLine = q.rest;
    found = isBanner(startLine, START_KIND);
  }
  if (!found) {
    const none = { found: false, endFound: false, firstLine: 0, lastLine: 0, quoteDepth: 0, surrounded: false };
    return { note: text, location: none };
  }
  const firstLine = lineNo;
  let endFound = false;
  let endPos = text.length;
  const kept: string[] = [];
  for (;;) {
    const lineStart = cursor.pos;
    const line = cursor.next();
    if (line === null) break;
    let rest = stripQuote(line, depth);
    if (rest === null) {
      // Mail programs sometimes leave blank lines unquoted; those do not end the block.
      if (!isBlank(line)) {
        endPos = lineStart;
        break;
      }
      rest = '';
    }
    ++lineNo;
    kept.push(rest);
    if (isBanner(rest, END_KIND)) {
      endFound = true;
      endPos = cursor.pos;
      break;
    }
  }
  const surrounded = !isBlank(text.slice(0, startPos)) || !isBlank(text.slice(endPos));
  const location = { found, endFound, firstLine, lastLine: lineNo, quoteDepth: depth, surrounded };
  if (depth === 0) return { note: text.slice(startPos, endPos), location };
  // Quoted notes are rebuilt from their lines without the markers.
  return { note: [startLine, ...kept].map((l) => l + CRLF).join(''), location };
}

export function withoutBom(text: string): string {
  return text.charCodeAt(0) === 0xfeff ? text.slice(1) : text;
}
