// Base64 as src/notes/base64.{h,cpp} has it: the standard alphabet; the decoder skips blanks and
// line breaks and takes missing padding, because notes travel through mail and chat.
import type { Bytes } from './ciphers';

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const INVALID = -1;
const BLANK = -2;
const PAD = -3;
const DECODE_TABLE = (() => {
  const t = new Int8Array(128).fill(INVALID);
  for (let i = 0; i < 64; ++i) t[ALPHABET.charCodeAt(i)] = i;
  for (const c of '\t\n\r ') t[c.charCodeAt(0)] = BLANK;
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
    const v = code < 128 ? DECODE_TABLE[code] : INVALID;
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
    } else if (v !== BLANK) {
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
