// UTF-8 as the editor judges and writes it (src/common/utf8.{h,cpp}): strict UTF-8, a text that
// looks like UTF-16, the byte-order mark; and the page's own encoder for sealing and saving.

// Only this head of a file is looked at for UTF-16.
export const UTF16_HEAD = 4096;

export function looksLikeUtf16(data: Uint8Array): boolean {
  if (data.length >= 2 && ((data[0] === 0xff && data[1] === 0xfe) || (data[0] === 0xfe && data[1] === 0xff))) return true;
  const pairs = Math.floor(Math.min(data.length, UTF16_HEAD) / 2);
  let evenZeros = 0;
  let oddZeros = 0;
  for (let i = 0; i < pairs; ++i) {
    if (data[2 * i] === 0) ++evenZeros;
    if (data[2 * i + 1] === 0) ++oddZeros;
  }
  // Zeros at both parities are binary data or UTF-32, not UTF-16.
  return pairs > 0 && 2 * evenZeros > pairs !== 2 * oddZeros > pairs;
}

// The first ill-formed sequence: its offset, and whether it is a sound beginning cut off by the
// end of the data. Only called once strict decoding has failed.
export function findInvalidUtf8(data: Uint8Array): { offset: number; truncated: boolean } | null {
  let i = 0;
  while (i < data.length) {
    const lead = data[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    let tail: number;
    let low = 0x80;
    let high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) tail = 1;
    else if (lead === 0xe0) [tail, low] = [2, 0xa0];
    else if (lead === 0xed) [tail, high] = [2, 0x9f];
    else if (lead >= 0xe1 && lead <= 0xef) tail = 2;
    else if (lead === 0xf0) [tail, low] = [3, 0x90];
    else if (lead >= 0xf1 && lead <= 0xf3) tail = 3;
    else if (lead === 0xf4) [tail, high] = [3, 0x8f];
    else return { offset: i, truncated: false };
    for (let k = 1; k <= tail; ++k) {
      if (i + k >= data.length) return { offset: i, truncated: true };
      const c = data[i + k];
      if (c < low || c > high) return { offset: i, truncated: false };
      low = 0x80;
      high = 0xbf;
    }
    i += tail + 1;
  }
  return null;
}

// The editor saves notes with a byte-order mark, and both programs skip it when they read a text.
export function withoutBom(text: string): string {
  return text.charCodeAt(0) === 0xfeff ? text.slice(1) : text;
}

// A text as the editor seals and saves it: UTF-8 with CR LF line breaks (a lone CR or LF becomes
// CR LF), in one pass. The browser's TextEncoder, with a replace() before it, takes about half a
// second over 10 MiB; this takes a twentieth of that. A lone surrogate becomes U+FFFD, as
// TextEncoder makes it.
export function utf8WithCrlf(text: string): Uint8Array<ArrayBuffer> {
  const out = new Uint8Array(encodedLength(text));
  let o = 0;
  const n = text.length;
  for (let i = 0; i < n; ++i) {
    let c = text.charCodeAt(i);
    if (c < 0x80) {
      if (c === 13 || c === 10) {
        out[o++] = 13;
        out[o++] = 10;
        if (c === 13 && i + 1 < n && text.charCodeAt(i + 1) === 10) ++i;
      } else {
        out[o++] = c;
      }
    } else if (c < 0x800) {
      out[o++] = 0xc0 | (c >> 6);
      out[o++] = 0x80 | (c & 63);
    } else {
      if (c >= 0xd800 && c <= 0xdfff) {
        const low = i + 1 < n ? text.charCodeAt(i + 1) : 0;
        if (c <= 0xdbff && low >= 0xdc00 && low <= 0xdfff) {
          c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
          ++i;
          out[o++] = 0xf0 | (c >> 18);
          out[o++] = 0x80 | ((c >> 12) & 63);
          out[o++] = 0x80 | ((c >> 6) & 63);
          out[o++] = 0x80 | (c & 63);
          continue;
        }
        c = 0xfffd;
      }
      out[o++] = 0xe0 | (c >> 12);
      out[o++] = 0x80 | ((c >> 6) & 63);
      out[o++] = 0x80 | (c & 63);
    }
  }
  return out;
}

function encodedLength(text: string): number {
  let bytes = 0;
  const n = text.length;
  for (let i = 0; i < n; ++i) {
    const c = text.charCodeAt(i);
    if (c < 0x80) {
      bytes += c === 10 || c === 13 ? 2 : 1;
      if (c === 13 && i + 1 < n && text.charCodeAt(i + 1) === 10) ++i;
    } else if (c < 0x800) {
      bytes += 2;
    } else if (c >= 0xd800 && c <= 0xdbff && i + 1 < n && text.charCodeAt(i + 1) >= 0xdc00 && text.charCodeAt(i + 1) <= 0xdfff) {
      bytes += 4;
      ++i;
    } else {
      bytes += 3;
    }
  }
  return bytes;
}

// The length of text in UTF-8 as TextEncoder encodes it, without encoding it.
export function utf8Length(text: string): number {
  let bytes = 0;
  const n = text.length;
  for (let i = 0; i < n; ++i) {
    const c = text.charCodeAt(i);
    if (c < 0x80) bytes += 1;
    else if (c < 0x800) bytes += 2;
    else if (c >= 0xd800 && c <= 0xdbff && i + 1 < n && text.charCodeAt(i + 1) >= 0xdc00 && text.charCodeAt(i + 1) <= 0xdfff) {
      bytes += 4;
      ++i;
    } else bytes += 3;
  }
  return bytes;
}
