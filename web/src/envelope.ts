// The armoured note of docs/note-format.md, as src/notes/envelope.h declares it: its statuses,
// its envelope and its constants; and, from src/notes/text.cpp, the banners and the quick
// classification of a text. The header line and the reader are in reader.ts, sealing and
// opening in seal.ts, finding a note in an e-mail in extract.ts.
//
// Texts are JavaScript strings; a note is ASCII, and any other character of a pasted text is
// simply not one the format knows, as any byte above 7F is not to the editor.
import { asciiLowerCase, asciiUpperCase, isBlank, trim } from './ascii';
import type { Bytes } from './ciphers';
import { LineCursor } from './lines';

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
export const PRODUCT_WORD = 'HUSH-AND-WRITE';
export const KDF_PBKDF2 = 'pbkdf2-sha256';
export const KDF_NONE = 'none';
export const FORMAT_VERSION = 2;
export const MIN_ITERATIONS = 100000;
export const MAX_ITERATIONS = 10000000;
export const SALT_BYTES = 16;
export const BODY_LINE_WIDTH = 64;

// --- Banners and classification (text.cpp) ---

const LEADING_ASTERISKS = 22;
const BANNER_WIDTH = 70;

export function bannerLine(kind: string): string {
  const line = '*'.repeat(LEADING_ASTERISKS) + kind + PRODUCT_WORD + ' ';
  return line.length < BANNER_WIDTH ? line + '*'.repeat(BANNER_WIDTH - line.length) : line;
}

// Blank runs to one space, ASCII upper case, trimmed.
export function normalizeBanner(line: string): string {
  return trim(asciiUpperCase(line.replace(/[ \t]+/g, ' ')));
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
  return asciiLowerCase(second).includes('/' + KDF_NONE + '/') ? 'tkScrambled' : 'tkEncrypted';
}
