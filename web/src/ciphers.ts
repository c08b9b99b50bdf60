// The ciphers and the key derivation of notes. Every primitive comes from the browser's Web Crypto,
// except ChaCha20-Poly1305, which Web Crypto lacks and @noble/ciphers provides.
//
// What it holds of src/crypto: the catalogue and its look-ups (suites.{h,cpp}); the failures, the
// randomness, PBKDF2 and whether a provider is there (crypto.{h,cpp}); the sizes (steps.h); the
// AEAD ciphers (aead.cpp) and AES-256-CBC with HMAC-SHA256 (cbc_hmac.cpp). Each is a few lines on
// Web Crypto, so they stay together.
import { chacha20poly1305 } from '@noble/ciphers/chacha';
import { asciiSameText } from './ascii';

// Bytes in memory of their own, as Web Crypto takes them.
export type Bytes = Uint8Array<ArrayBuffer>;

// What a machine must provide to run a cipher; a test may declare one missing.
export type Provider = 'AES' | 'CHACHA20_POLY1305';

export interface CipherInfo {
  readonly id: string;
  readonly displayName: string;
  readonly keyBytes: number;
  readonly nonceBytes: number;
  readonly tagBytes: number;
  readonly provider: Provider;
}

// The editor's picker order; the first is the default.
export const CIPHERS: readonly CipherInfo[] = [
  { id: 'aes-256-gcm', displayName: 'AES-256-GCM (recommended)', keyBytes: 32, nonceBytes: 12, tagBytes: 16, provider: 'AES' },
  { id: 'aes-256-cbc-hmac', displayName: 'AES-256-CBC + HMAC-SHA256', keyBytes: 64, nonceBytes: 16, tagBytes: 32, provider: 'AES' },
  { id: 'chacha20-poly1305', displayName: 'ChaCha20-Poly1305', keyBytes: 32, nonceBytes: 12, tagBytes: 16, provider: 'CHACHA20_POLY1305' },
];

// The row for id in any ASCII letter case.
export function findCipher(id: string): CipherInfo | undefined {
  return CIPHERS.find((c) => asciiSameText(c.id, id));
}

// Failures of opening, with the editor's details: a tag that does not verify, or anything else.
export class AuthError extends Error {}
export class DamagedError extends Error {}

// As src/crypto/steps.h has them: the AES block, and the AES half of a CBC-HMAC key before its
// HMAC half.
export const CBC_BLOCK_BYTES = 16;
export const CBC_HMAC_KEY_HALF = 32;

function subtle(): SubtleCrypto {
  const s = globalThis.crypto?.subtle;
  if (!s) throw new Error('Web Crypto is not available here; open the page from a file or over HTTPS');
  return s;
}

// Web Crypto is there only in a secure context (a file, HTTPS or localhost); PBKDF2 and AES need it.
export function webCryptoAvailable(): boolean {
  return globalThis.crypto?.subtle !== undefined;
}

export function providerAvailable(provider: Provider): boolean {
  return provider === 'CHACHA20_POLY1305' || webCryptoAvailable();
}

// A known cipher whose provider is there and is not among those a test declares missing.
export function isCipherAvailable(id: string, unavailable?: ReadonlySet<string>): boolean {
  const cipher = findCipher(id);
  return cipher !== undefined && !unavailable?.has(cipher.provider) && providerAvailable(cipher.provider);
}

export function randomBytes(count: number): Bytes {
  const out = new Uint8Array(count);
  // getRandomValues fills at most 65536 bytes a call; salts and nonces are far smaller.
  globalThis.crypto.getRandomValues(out);
  return out;
}

function concat(...parts: Bytes[]): Bytes {
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

export async function pbkdf2Sha256(phrase: Bytes, salt: Bytes, iterations: number, length: number): Promise<Bytes> {
  const s = subtle();
  const base = await s.importKey('raw', phrase, 'PBKDF2', false, ['deriveBits']);
  const bits = await s.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations }, base, length * 8);
  return new Uint8Array(bits);
}

// The two halves of a CBC-HMAC key as Web Crypto keys that cannot be read back.
async function cbcHmacKeys(key: Bytes): Promise<{ aes: CryptoKey; mac: CryptoKey }> {
  const s = subtle();
  const aes = await s.importKey('raw', key.subarray(0, CBC_HMAC_KEY_HALF), 'AES-CBC', false, ['encrypt', 'decrypt']);
  const mac = await s.importKey('raw', key.subarray(CBC_HMAC_KEY_HALF), { name: 'HMAC', hash: 'SHA-256' }, false, ['sign', 'verify']);
  return { aes, mac };
}

export async function seal(cipher: CipherInfo, key: Bytes, nonce: Bytes, aad: Bytes, plain: Bytes): Promise<Bytes> {
  switch (cipher.id) {
    case 'aes-256-gcm': {
      const k = await subtle().importKey('raw', key, 'AES-GCM', false, ['encrypt']);
      return new Uint8Array(await subtle().encrypt({ name: 'AES-GCM', iv: nonce, additionalData: aad, tagLength: 128 }, k, plain));
    }
    case 'aes-256-cbc-hmac': {
      const { aes, mac } = await cbcHmacKeys(key);
      // Web Crypto pads with PKCS#7, as the format wants.
      const ct = new Uint8Array(await subtle().encrypt({ name: 'AES-CBC', iv: nonce }, aes, plain));
      const tag = new Uint8Array(await subtle().sign('HMAC', mac, concat(aad, nonce, ct)));
      return concat(ct, tag);
    }
    case 'chacha20-poly1305':
      return chacha20poly1305(key, nonce, aad).encrypt(plain) as Bytes;
  }
  throw new Error('Unknown cipher: ' + cipher.id);
}

// CBC decryption without Web Crypto's padding check, which tests every padding byte where the
// format looks only at the last one: one more block that decrypts to a full block of padding
// is appended, so Web Crypto strips exactly that block.
async function cbcDecryptRaw(aes: CryptoKey, iv: Bytes, ct: Bytes): Promise<Bytes> {
  const s = subtle();
  const last = ct.subarray(ct.length - CBC_BLOCK_BYTES);
  const fullPad = new Uint8Array(CBC_BLOCK_BYTES).fill(CBC_BLOCK_BYTES);
  const extra = new Uint8Array(await s.encrypt({ name: 'AES-CBC', iv: last }, aes, fullPad)).subarray(0, CBC_BLOCK_BYTES);
  return new Uint8Array(await s.decrypt({ name: 'AES-CBC', iv }, aes, concat(ct, extra)));
}

// The plaintext, or AuthError / DamagedError with the editor's detail texts and in its order.
export async function open(cipher: CipherInfo, key: Bytes, nonce: Bytes, aad: Bytes, sealed: Bytes): Promise<Bytes> {
  switch (cipher.id) {
    case 'aes-256-gcm': {
      if (sealed.length < cipher.tagBytes) throw new DamagedError('Ciphertext too short');
      const k = await subtle().importKey('raw', key, 'AES-GCM', false, ['decrypt']);
      try {
        return new Uint8Array(await subtle().decrypt({ name: 'AES-GCM', iv: nonce, additionalData: aad, tagLength: 128 }, k, sealed));
      } catch {
        throw new AuthError('Authentication tag mismatch');
      }
    }
    case 'aes-256-cbc-hmac': {
      if (sealed.length < CBC_BLOCK_BYTES + cipher.tagBytes) throw new DamagedError('Ciphertext too short');
      const { aes, mac } = await cbcHmacKeys(key);
      const ctLength = sealed.length - cipher.tagBytes;
      const ct = sealed.subarray(0, ctLength);
      // Nothing is decrypted before the tag holds; Web Crypto compares it in constant time.
      if (!(await subtle().verify('HMAC', mac, sealed.subarray(ctLength), concat(aad, nonce, ct))))
        throw new AuthError('Authentication tag mismatch');
      if (ctLength % CBC_BLOCK_BYTES !== 0) throw new DamagedError('CBC data must be a non-empty multiple of 16 bytes');
      const padded = await cbcDecryptRaw(aes, nonce, ct);
      const pad = padded[padded.length - 1];
      if (pad === 0 || pad > CBC_BLOCK_BYTES) {
        padded.fill(0);
        throw new DamagedError('Bad CBC padding');
      }
      padded.fill(0, padded.length - pad);
      return padded.subarray(0, padded.length - pad);
    }
    case 'chacha20-poly1305': {
      if (sealed.length < cipher.tagBytes) throw new DamagedError('Ciphertext too short');
      try {
        return chacha20poly1305(key, nonce, aad).decrypt(sealed) as Bytes;
      } catch {
        throw new AuthError('Authentication tag mismatch');
      }
    }
  }
  throw new DamagedError('Unknown cipher: ' + cipher.id);
}
