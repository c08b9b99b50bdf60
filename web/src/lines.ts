// Lines as src/common/lines.{h,cpp} has them: a line ends at CR, LF or CR LF (one break).

// Where the first CR or LF at or after from is, or text.length.
export function findLineBreak(text: string, from: number): number {
  for (let i = from; i < text.length; ++i) {
    const c = text.charCodeAt(i);
    if (c === 13 || c === 10) return i;
  }
  return text.length;
}

// Just past the line break that starts at at.
export function skipLineBreak(text: string, at: number): number {
  if (at >= text.length) return at;
  if (text.charCodeAt(at) === 13 && text.charCodeAt(at + 1) === 10) return at + 2;
  return at + 1;
}

// The start of the line that holds the character at at.
export function lineStartOf(text: string, at: number): number {
  while (at > 0) {
    const c = text.charCodeAt(at - 1);
    if (c === 13 || c === 10) break;
    --at;
  }
  return at;
}

// A line cursor: no empty line follows a final line break.
export class LineCursor {
  pos = 0;
  constructor(private readonly text: string) {}
  next(): string | null {
    if (this.pos >= this.text.length) return null;
    const end = findLineBreak(this.text, this.pos);
    const line = this.text.slice(this.pos, end);
    this.pos = skipLineBreak(this.text, end);
    return line;
  }
}
