// Finding a note inside a larger text, as src/notes/extract.{h,cpp} finds it: an e-mail with
// greetings before and a signature after the note, the whole reply quoted with "> " or ">> " in
// front of every line.
import { isBlank } from './ascii';
import { END_KIND, START_KIND, isBannerLine } from './envelope';
import { LineCursor } from './lines';

const CRLF = '\r\n';

export interface NoteLocation {
  readonly found: boolean; // a START banner line was found
  readonly endFound: boolean; // ... and an END banner line after it
  readonly firstLine: number; // counted from 1
  readonly lastLine: number;
  readonly quoteDepth: number; // ">" markers in front of every line of the note
  readonly surrounded: boolean; // non-blank lines outside the note were left out
}

function skipBlanks(s: string): string {
  let i = 0;
  while (i < s.length && (s[i] === ' ' || s[i] === '\t')) ++i;
  return s.slice(i);
}

// A banner, once normalised, starts with an asterisk at its first character above U+0020, so
// most lines (every body line) are passed over without building their normal form.
function mayBeBanner(line: string): boolean {
  for (let i = 0; i < line.length; ++i) if (line.charCodeAt(i) > 0x20) return line[i] === '*';
  return false;
}

function isNoteBanner(line: string, kind: string): boolean {
  return mayBeBanner(line) && isBannerLine(line, kind);
}

function quoteDepthOf(line: string): { depth: number; rest: string } {
  let depth = 0;
  for (;;) {
    line = skipBlanks(line);
    if (line[0] !== '>') break;
    line = line.slice(1);
    ++depth;
  }
  return { depth, rest: line };
}

// Exactly depth markers and the blanks around them; null when there are fewer.
function stripQuote(line: string, depth: number): string | null {
  for (let k = 0; k < depth; ++k) {
    line = skipBlanks(line);
    if (line[0] !== '>') return null;
    line = line.slice(1);
  }
  return skipBlanks(line);
}

// The note inside a text: from the first line that is a START banner once its quote markers are
// removed, to the next END banner at the same depth. A line with fewer markers ends the quoted
// block and with it the note, and the reader then says what is missing. Without a START banner
// the text is handed back unchanged. Nothing here judges the note.
export function extractNote(text: string): { note: string; location: NoteLocation } {
  const cursor = new LineCursor(text);
  let lineNo = 0;
  let startPos = 0;
  let depth = 0;
  let startLine = '';
  let found = false;
  while (!found) {
    startPos = cursor.pos;
    const line = cursor.next();
    if (line === null) break;
    ++lineNo;
    const q = quoteDepthOf(line);
    depth = q.depth;
    startLine = q.rest;
    found = isNoteBanner(startLine, START_KIND);
  }
  if (!found) {
    const none = { found: false, endFound: false, firstLine: 0, lastLine: 0, quoteDepth: 0, surrounded: false };
    return { note: text, location: none };
  }
  const firstLine = lineNo;
  let endFound = false;
  let endPos = text.length;
  const kept: string[] = [];
  for (;;) {
    const lineStart = cursor.pos;
    const line = cursor.next();
    if (line === null) break;
    let rest = stripQuote(line, depth);
    if (rest === null) {
      // Mail programs sometimes leave blank lines unquoted; those do not end the block.
      if (!isBlank(line)) {
        endPos = lineStart;
        break;
      }
      rest = '';
    }
    ++lineNo;
    kept.push(rest);
    if (isNoteBanner(rest, END_KIND)) {
      endFound = true;
      endPos = cursor.pos;
      break;
    }
  }
  const surrounded = !isBlank(text.slice(0, startPos)) || !isBlank(text.slice(endPos));
  const location = { found, endFound, firstLine, lastLine: lineNo, quoteDepth: depth, surrounded };
  if (depth === 0) return { note: text.slice(startPos, endPos), location };
  // Quoted notes are rebuilt from their lines without the markers.
  return { note: [startLine, ...kept].map((l) => l + CRLF).join(''), location };
}
