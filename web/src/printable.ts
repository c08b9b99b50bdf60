// What came from a note or a file (the reader's details, file names) made safe to show, as haw
// makes it safe for a terminal (src/cli/io.cpp, Printable): control characters (C0, DEL, C1) as
// \xNN for each of their UTF-8 bytes; format characters (the bidirectional controls, zero widths,
// U+FEFF, tags) and U+2028 and U+2029 as \u202e, or beyond U+FFFF as \U000e0001; a backslash as
// \\. So a hostile note cannot turn the text after it around or hide part of it.
//
// Texts here are strings, not bytes. A byte of a file that is not UTF-8 reaches them as a lone
// surrogate U+DC80..U+DCFF (see decodeBytes in files.ts) and is written as haw writes that byte.

// The same ranges as haw's.
const HIDDEN: readonly (readonly [number, number])[] = [
  [0x00ad, 0x00ad],
  [0x0600, 0x0605],
  [0x061c, 0x061c],
  [0x06dd, 0x06dd],
  [0x070f, 0x070f],
  [0x0890, 0x0891],
  [0x08e2, 0x08e2],
  [0x180e, 0x180e],
  [0x200b, 0x200f],
  [0x2028, 0x202e],
  [0x2060, 0x2064],
  [0x2066, 0x206f],
  [0xfeff, 0xfeff],
  [0xfff9, 0xfffb],
  [0x110bd, 0x110bd],
  [0x110cd, 0x110cd],
  [0x13430, 0x1343f],
  [0x1bca0, 0x1bca3],
  [0x1d173, 0x1d17a],
  [0xe0001, 0xe0001],
  [0xe0020, 0xe007f],
];

// The lone surrogates a byte that is not UTF-8 is carried in.
export const ESCAPED_BYTE_FIRST = 0xdc80;
export const ESCAPED_BYTE_LAST = 0xdcff;

const hex = (value: number, digits: number) => value.toString(16).padStart(digits, '0');

function isHidden(code: number): boolean {
  return HIDDEN.some(([first, last]) => code >= first && code <= last);
}

export function printable(text: string): string {
  let out = '';
  for (let i = 0; i < text.length; ) {
    const code = text.codePointAt(i) as number;
    const units = code > 0xffff ? 2 : 1;
    i += units;
    if (code < 0x20 || code === 0x7f) out += '\\x' + hex(code, 2);
    else if (code >= 0x80 && code <= 0x9f) out += '\\xc2\\x' + hex(code, 2);
    else if (code === 0x5c) out += '\\\\';
    else if (code >= ESCAPED_BYTE_FIRST && code <= ESCAPED_BYTE_LAST) out += '\\x' + hex(code - 0xdc00, 2);
    // Another lone surrogate would reach haw as U+FFFD, as TextEncoder makes it.
    else if (code >= 0xd800 && code <= 0xdfff) out += '\ufffd';
    else if (!isHidden(code)) out += String.fromCodePoint(code);
    else if (code <= 0xffff) out += '\\u' + hex(code, 4);
    else out += '\\U' + hex(code, 8);
  }
  return out;
}
