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
