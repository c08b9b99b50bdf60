// Suggested phrases, as the editor suggests them (src/phrase/words.{h,cpp}): words drawn at random
// from the EFF large word list, each equally likely, so six words hold 6 × log2(7,776) ≈ 77.5 bits.
import WORD_TEXT from 'haw:eff-wordlist';

export const WORDS: readonly string[] = WORD_TEXT.split(' ');
export const LIST_SIZE = 7776;
export const DEFAULT_WORDS = 6;

// Two random bytes give 65,536 values; only the first 8 × 7,776 = 62,208 are used, so every word
// comes up equally often. The rest are drawn again (about one draw in twenty).
export const USABLE_DRAWS = Math.floor(65536 / LIST_SIZE) * LIST_SIZE;

export type RandomSource = (count: number) => Uint8Array;

function systemRandom(count: number): Uint8Array {
  return globalThis.crypto.getRandomValues(new Uint8Array(count));
}

export function drawIndex(random: RandomSource = systemRandom): number {
  for (;;) {
    const bytes = random(2);
    if (bytes.length !== 2) throw new Error('The random generator returned too few bytes');
    const value = (bytes[0] << 8) | bytes[1];
    bytes.fill(0);
    if (value < USABLE_DRAWS) return value % LIST_SIZE;
  }
}

// Words joined by single blanks.
export function suggestPhrase(count = DEFAULT_WORDS, random: RandomSource = systemRandom): string {
  return Array.from({ length: count }, () => WORDS[drawIndex(random)]).join(' ');
}
