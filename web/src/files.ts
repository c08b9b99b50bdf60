// Files opened in the page and saved from it, judged as the editor judges the files it opens
// (JudgeUtf8 in src/common/utf8.h, here in utf8.ts): strict UTF-8 that does not look like UTF-16,
// a leading byte-order mark left out, and the editor's reasons when a file is refused.
import { extractNote } from './extract';
import { CANNOT_READ, FILE_TRUNCATED_UTF8, FILE_INVALID_BYTE_AT, FILE_UTF16 } from './messages';
import { ESCAPED_BYTE_FIRST } from './printable';
import { findInvalidUtf8, looksLikeUtf16, utf8WithCrlf } from './utf8';

// The file's text, or the editor's message for a file it would not open.
export function decodeFile(name: string, data: Uint8Array): { text: string } | { message: string } {
  const refuse = (reason: string) => ({ message: CANNOT_READ + name + ': ' + reason });
  if (looksLikeUtf16(data)) return refuse(FILE_UTF16);
  try {
    // Strict, and a leading byte-order mark is left out, as the editor leaves it out.
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(data) };
  } catch {
    const bad = findInvalidUtf8(data);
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
    const bad = findInvalidUtf8(data.subarray(from));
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
