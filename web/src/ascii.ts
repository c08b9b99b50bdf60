// The text rules of src/common/ascii.{h,cpp}: only A-Z / a-z fold, "blank" is any code up to
// 20 hex, and the one integer syntax of the format.

export function asciiUpperCase(s: string): string {
  return s.replace(/[a-z]+/g, (m) => m.toUpperCase());
}

export function asciiLowerCase(s: string): string {
  return s.replace(/[A-Z]+/g, (m) => m.toLowerCase());
}

export function asciiSameText(a: string, b: string): boolean {
  return a.length === b.length && asciiLowerCase(a) === asciiLowerCase(b);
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

// A signed 32-bit number, decimal or "$"/"x"/"0x" hex, a hex value being a 32-bit pattern. Null
// when the text is not one.
export function tryParseInt32(s: string): number | null {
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
