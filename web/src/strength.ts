// How long a phrase would hold out against an attacker who has a note and guesses phrases offline,
// in the editor's words (src/phrase/strength.{h,cpp}): the same attacker, thresholds and texts.
//
// zxcvbn 4.4.2 finds the phrase's parts (words, keyboard runs, dates, repeats, sequences) and how
// many guesses each takes; the parts are then added up as the editor adds them (its port of the
// same model, src/phrase/estimate.cpp), because zxcvbn's own sum rates random characters as
// digits and each extra part far higher. tests/phrase/vectors/agreement.txt, made from this
// code, holds 1,000 phrases the editor must rate alike.
import matching, { type Match } from 'zxcvbn/lib/matching';
import scoring from 'zxcvbn/lib/scoring';
import { t, TEXTS as CATALOGUE } from './messages';
import { LIST_SIZE } from './words';

const ENGLISH = CATALOGUE.en;

// One RTX 4090 running hashcat's PBKDF2-HMAC-SHA256 benchmark, scaled to the note's iterations.
const BENCHMARK_GUESSES_PER_SECOND = 8865700;
const BENCHMARK_ITERATIONS = 999;
export const NOTE_ITERATIONS = 600000;
export const ATTACKER_GPUS = 100;
// In the C++ order of operations, so that both round alike.
export const ATTACKER_GUESSES_PER_SECOND = ((BENCHMARK_GUESSES_PER_SECOND * BENCHMARK_ITERATIONS) / NOTE_ITERATIONS) * ATTACKER_GPUS;

const SECONDS_PER_DAY = 86400;
const SECONDS_PER_YEAR = 365.25 * SECONDS_PER_DAY;
const SECONDS_PER_MONTH = SECONDS_PER_YEAR / 12;

export type Verdict = 'svWeak' | 'svFair' | 'svStrong' | 'svVeryStrong';
export const FAIR_FROM_SECONDS = SECONDS_PER_DAY;
export const STRONG_FROM_SECONDS = 100 * SECONDS_PER_YEAR;
export const VERY_STRONG_FROM_SECONDS = 1e6 * SECONDS_PER_YEAR;

// The editor's texts, by their names in web/src/page-texts.js; TEXTS holds the English ones,
// which web/test checks against the C++ sources, and the page shows them in its language.
const NAMES = ['famousLines', 'strengthLine', 'svWeak', 'svFair', 'svStrong', 'svVeryStrong', 'underASecond', 'aSecond', 'seconds', 'aMinute', 'minutes', 'anHour', 'hours', 'aDay', 'days', 'aMonth', 'months', 'aYear', 'years', 'centuries', 'agesBeyond'] as const;
type TextName = (typeof NAMES)[number];
export const TEXTS: Readonly<Record<TextName, string>> = Object.fromEntries(NAMES.map((n) => [n, ENGLISH[n]])) as Record<TextName, string>;

export interface PhraseStrength {
  readonly log2Guesses: number;
  readonly seconds: number; // the attacker's average time: half of the guesses
  readonly verdict: Verdict;
}

export function verdictForSeconds(seconds: number): Verdict {
  if (!(seconds >= FAIR_FROM_SECONDS)) return 'svWeak'; // NaN counts as weak
  if (seconds < STRONG_FROM_SECONDS) return 'svFair';
  if (seconds < VERY_STRONG_FROM_SECONDS) return 'svStrong';
  return 'svVeryStrong';
}

export function strengthFromLog2Guesses(log2Guesses: number): PhraseStrength {
  const seconds = Math.pow(2, log2Guesses - 1) / ATTACKER_GUESSES_PER_SECOND;
  return { log2Guesses, seconds, verdict: verdictForSeconds(seconds) };
}

// --- The estimate ---

// Words of this program that an attacker who knows where the phrase is used tries first.
const OWN_WORDS = ['hush', 'write', 'hushandwrite', 'haw', 'note'];
matching.set_user_input_dictionary(OWN_WORDS);

// Only the first 100 bytes are looked at closely; the rest counts as a simple run.
const DETAIL_BYTES = 100;
// Bits a part costs for not being the first: more in the middle than at the end.
const MIDDLE_PART_BITS = 1.75;
const LAST_PART_BITS = 1.0;

const GUESSES: Readonly<Record<Match['pattern'], (m: Match) => number>> = {
  dictionary: scoring.dictionary_guesses,
  spatial: scoring.spatial_guesses,
  repeat: scoring.repeat_guesses,
  sequence: scoring.sequence_guesses,
  regex: scoring.regex_guesses,
  date: scoring.date_guesses,
};

// The characters an attacker would have to try for every byte no part explains: the classes
// (lower case, upper case, digits, other ASCII, anything else) that occur in the whole phrase.
function cardinality(bytes: Uint8Array): number {
  let classes = 0;
  for (const b of bytes) {
    if (b >= 0x61 && b <= 0x7a) classes |= 1;
    else if (b >= 0x41 && b <= 0x5a) classes |= 2;
    else if (b >= 0x30 && b <= 0x39) classes |= 4;
    else if (b <= 0x7f) classes |= 8;
    else classes |= 16;
  }
  return (classes & 1 ? 26 : 0) + (classes & 2 ? 26 : 0) + (classes & 4 ? 10 : 0) + (classes & 8 ? 33 : 0) + (classes & 16 ? 100 : 0);
}

// UTF-8 offsets of each UTF-16 position: the sum counts bytes. A surrogate pair's four
// bytes are split between its two halves.
function byteOffsets(text: string): number[] {
  const offsets = [0];
  for (let i = 0; i < text.length; ++i) {
    const c = text.charCodeAt(i);
    offsets.push(offsets[i] + (c < 0x80 ? 1 : c < 0x800 ? 2 : c >= 0xd800 && c <= 0xdfff ? 2 : 3));
  }
  return offsets;
}

// zxcvbn's guesses to find the phrase, as a power of two: the cheapest way through the phrase
// from part to part, each part costing its own guesses, every byte between parts the
// cardinality, and each part after the first a little more.
export function estimateLog2Guesses(phrase: string): number {
  if (phrase.length === 0) return 0;
  const offsets = byteOffsets(phrase);
  const bruteBitsPerByte = Math.log2(cardinality(new TextEncoder().encode(phrase)));
  let n = phrase.length;
  while (offsets[n] > DETAIL_BYTES) --n;
  if (n > 0 && n < phrase.length && phrase.charCodeAt(n - 1) >= 0xd800 && phrase.charCodeAt(n - 1) <= 0xdbff) --n;
  const restBytes = offsets[phrase.length] - offsets[n];
  const head = phrase.slice(0, n);

  const edges: [number, number][][] = Array.from({ length: n + 1 }, () => []);
  const bounds = new Set([0, n]);
  for (const m of matching.omnimatch(head)) {
    edges[m.i].push([m.j + 1, Math.log2(Math.max(1, GUESSES[m.pattern].call(scoring, m)))]);
    bounds.add(m.i);
    bounds.add(m.j + 1);
  }
  const points = [...bounds].sort((a, b) => a - b);
  for (let a = 0; a < points.length; ++a)
    for (let b = a + 1; b < points.length; ++b)
      edges[points[a]].push([points[b], (offsets[points[b]] - offsets[points[a]]) * bruteBitsPerByte]);

  const best = new Array<number>(n + 1).fill(Infinity);
  best[0] = 0;
  for (let i = 0; i < n; ++i) {
    if (best[i] === Infinity) continue;
    for (const [j, bits] of edges[i]) {
      const extra = i === 0 ? 0 : j === n ? LAST_PART_BITS : MIDDLE_PART_BITS;
      if (best[i] + bits + extra < best[j]) best[j] = best[i] + bits + extra;
    }
  }
  return restBytes > 0 ? best[n] + Math.log2(2 * restBytes) + MIDDLE_PART_BITS : best[n];
}

export function estimatePhraseStrength(phrase: string): PhraseStrength {
  return strengthFromLog2Guesses(estimateLog2Guesses(phrase));
}

// --- The rule the editor, haw and the page rate a phrase by ---
//
// Attackers try lists of famous lines and common phrases in many spellings, so a phrase counts
// only as strong as its plainest spelling. A phrase Suggest drew is rated by what it is: words
// drawn at random, each one of the list's.

const SEPARATORS = /[ \-._]/;

// ASCII capitals lowered and every blank, '-', '.' and '_' removed; nothing else changes.
export function normalisedPhrase(phrase: string): string {
  return phrase.replace(/[ \-._]+/g, '').replace(/[A-Z]+/g, (m) => m.toLowerCase());
}

// The pieces between separators; empty ones do not count.
export function phraseWordCount(phrase: string): number {
  return phrase.split(SEPARATORS).filter((piece) => piece !== '').length;
}

// From this many words of the user's own, the verdict adds the line on famous lines.
export const FAMOUS_LINES_FROM_WORDS = 3;

export function suggestionLog2Guesses(words: number): number {
  return words * Math.log2(LIST_SIZE);
}

export interface PhraseRating extends PhraseStrength {
  readonly famousLines: boolean;
}

// suggestion: what Suggest put in the phrase box, while the user has not changed it. Suggest joins
// its words with single blanks, and an EFF word may hold a '-': the words are counted by blanks.
export function ratePhrase(phrase: string, suggestion?: string): PhraseRating {
  if (suggestion && phrase === suggestion) return { ...strengthFromLog2Guesses(suggestionLog2Guesses(suggestion.split(' ').length)), famousLines: false };
  const plain = normalisedPhrase(phrase);
  const typed = estimateLog2Guesses(phrase);
  const bits = plain === '' ? typed : Math.min(typed, estimateLog2Guesses(plain));
  return { ...strengthFromLog2Guesses(bits), famousLines: phraseWordCount(phrase) >= FAMOUS_LINES_FROM_WORDS };
}

// --- The texts ---

export function fillPlaceholders(template: string, args: readonly string[]): string {
  return template.replace(/%([1-9])/g, (whole, digit: string) => args[Number(digit) - 1] ?? whole);
}

// Below a century the years stop at 100: "centuries" is where the verdict turns strong.
const UNITS: readonly { seconds: number; below: number; one: TextName; many: TextName }[] = [
  { seconds: 1, below: 60, one: 'aSecond', many: 'seconds' },
  { seconds: 60, below: 60, one: 'aMinute', many: 'minutes' },
  { seconds: 3600, below: 24, one: 'anHour', many: 'hours' },
  { seconds: SECONDS_PER_DAY, below: 30, one: 'aDay', many: 'days' },
  { seconds: SECONDS_PER_MONTH, below: 12, one: 'aMonth', many: 'months' },
  { seconds: SECONDS_PER_YEAR, below: 101, one: 'aYear', many: 'years' },
];

export function durationText(seconds: number): string {
  if (!(seconds >= 1)) return t('underASecond');
  if (seconds >= VERY_STRONG_FROM_SECONDS) return t('agesBeyond');
  if (seconds >= STRONG_FROM_SECONDS) return t('centuries');
  for (const unit of UNITS) {
    const count = Math.round(seconds / unit.seconds);
    if (count >= unit.below) continue;
    return count <= 1 ? t(unit.one) : fillPlaceholders(t(unit.many), [String(count)]);
  }
  return t('centuries');
}

export function strengthLine(strength: PhraseStrength): string {
  return fillPlaceholders(t('strengthLine'), [t(strength.verdict), durationText(strength.seconds), String(ATTACKER_GPUS)]);
}

// The line under the verdict on a phrase of the user's own words, or '' where it does not apply.
export function famousLinesLine(rating: PhraseRating): string {
  return rating.famousLines ? t('famousLines') : '';
}
