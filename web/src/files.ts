// Files opened in the page and saved from it, judged as the editor judges the files it opens
// (src/common/utf8.{h,cpp}): strict UTF-8 that does not look like UTF-16, a leading byte-order
// mark left out, and the editor's reasons when a file is refused.
import { extractNote } from './format';
import { CANNOT_READ, FILE_TRUNCATED_UTF8, FILE_INVALID_BYTE_AT, FILE_UTF16 } from './messages';
import { ESCAPED_BYTE_FIRST } from './printable';
import { utf8WithCrlf } from './utf8';

// Only this head of a file is looked at for UTF-16.
const UTF16_HEAD = 4096;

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
export function firstInvalidUtf8(data: Uint8Array): { offset: number; truncated: boolean } | null {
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

// The file's text, or the editor's message for a file it would not open.
export function decodeFile(name: string, data: Uint8Array): { text: string } | { message: string } {
  const refuse = (reason: string) => ({ message: CANNOT_READ + name + ': ' + reason });
  if (looksLikeUtf16(data)) return refuse(FILE_UTF16);
  try {
    // Strict, and a leading byte-order mark is left out, as the editor leaves it out.
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(data) };
  } catch {
    const bad = firstInvalidUtf8(data);
    return refuse(bad?.truncated ? FILE_TRUNCATED_UTF8 : FILE_INVALID_BYTE_AT.replace('%1', String(bad?.offset ?? 0)));
  }
}

// The bytes as text whatever they are: UTF-8 where they are UTF-8, and each other byte as the lone
// surrogate U+DC00 + byte (U+DC80..U+DCFF), which printable() writes as haw writes that byte. A
// leading byte-order mark is left out. Lines and ASCII come out as they stand in the bytes.
export function decodeBytes(data: Uint8Array): string {
  const strict = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
  let from = data.length >= 3 && data[0] === 0xef && data[1] === 0xbb && data[2] === 0xbf ? 3 : 0;
  const parts: string[] = [];
  for (;;) {
    const bad = firstInvalidUtf8(data.subarray(from));
    if (!bad) {
      parts.push(strict.decode(data.subarray(from)));
      return parts.join('');
    }
    const at = from + bad.offset;
    parts.push(strict.decode(data.subarray(from, at)), String.fromCharCode(ESCAPED_BYTE_FIRST - 0x80 + data[at]));
    from = at + 1;
  }
}

// The note in a file the editor would not open as text, found in its bytes as haw open finds it
// (a note is ASCII; what stands around it may be any bytes), or null when there is none.
export function noteInBytes(data: Uint8Array): string | null {
  const { note, location } = extractNote(decodeBytes(data));
  return location.found ? note : null;
}

// A box's text as the editor saves it: UTF-8 with a byte-order mark and CR LF line breaks.
export function fileBytes(text: string): Uint8Array<ArrayBuffer> {
  return utf8WithCrlf('\ufeff' + text);
}
