// Sealing plaintext into a note and opening it again, as src/notes/seal.cpp does.
import { asciiSameText } from './ascii';
import { base64Encode } from './base64';
import { AuthError, DamagedError, findCipher, isCipherAvailable, open, pbkdf2Sha256, randomBytes, seal } from './ciphers';
import type { Bytes, CipherInfo } from './ciphers';
import { BODY_LINE_WIDTH, END_KIND, FORMAT_VERSION, KDF_NONE, KDF_PBKDF2, MAX_ITERATIONS, MIN_ITERATIONS, SALT_BYTES, START_KIND, bannerLine } from './envelope';
import type { Envelope, Environment, OpenResult, Step } from './envelope';
import { otherForms } from './phrase_forms';
import { formatHeader, readNote } from './reader';

// Not a secret: every copy must rebuild the same key to open scrambled notes written by others.
const SCRAMBLE_TEXT = 'hush.and.write/scramble/k1';
const CRLF = '\r\n';

// The fixed key of notes sealed without a phrase: the scramble text repeated and cut to length.
export function scrambleKey(length: number): Bytes {
  const key = new Uint8Array(Math.max(0, length));
  for (let i = 0; i < key.length; ++i) key[i] = SCRAMBLE_TEXT.charCodeAt(i % SCRAMBLE_TEXT.length);
  return key;
}

function toBytes(s: string): Bytes {
  return new TextEncoder().encode(s);
}

// Opens what readNote read. Key-derivation failures throw, as in the editor. When the phrase as
// typed opens nothing, its other Unicode forms (phrase_forms.ts) are tried too.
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

async function openWithPhrase(envelope: Envelope, phrase: Bytes, scrambled: boolean, derive: Step, env: Environment): Promise<OpenResult> {
  const cipher = findCipher(envelope.cipher) as CipherInfo;
  if (!scrambled) await env.step?.(derive);
  const key = scrambled ? scrambleKey(cipher.keyBytes) : await pbkdf2Sha256(phrase, envelope.salt, envelope.iterations, envelope.keyBits / 8);
  try {
    await env.step?.('decrypt');
    const plain = await open(cipher, key, envelope.nonce, toBytes(envelope.header), envelope.sealed);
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
  if (!isCipherAvailable(cipher.id, env.unavailable)) throw new Error('This machine has no provider for ' + cipherId);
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
    sealed = await seal(cipher, key, nonce, toBytes(header), plain);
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
