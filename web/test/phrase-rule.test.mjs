// The rule the editor, haw and the page rate a phrase by (src/phrase/rating.{h,cpp}): a phrase is
// only as strong as its plainest spelling, a phrase Suggest drew is rated by the draw, and three or
// more words of the user's own get the line on famous lines.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { ROOT, messages, strength, words } from './support.mjs';

const SIX_WORDS = 6 * Math.log2(7776);
const near = (a, b) => Math.abs(a - b) < 1e-9;

const VERDICT_NAMES = { svWeak: 'Weak', svFair: 'Fair', svStrong: 'Strong', svVeryStrong: 'Very strong' };

describe('the phrase rule', () => {
  test('famous lines and their spellings, as the shared table has them (tests/phrase/vectors/rating-samples.txt)', () => {
    const rows = readFileSync(join(ROOT, 'tests/phrase/vectors/rating-samples.txt'), 'utf8')
      .split('\n')
      .filter((line) => line !== '' && !line.startsWith('#'));
    assert.ok(rows.length >= 20);
    for (const row of rows) {
      const [verdict, bits, lists, ...rest] = row.split('\t');
      const phrase = rest.join('\t');
      const rating = strength.ratePhrase(phrase);
      assert.equal(VERDICT_NAMES[rating.verdict], verdict, phrase);
      assert.ok(Math.abs(rating.log2Guesses - Number(bits)) < 0.006, `${phrase}: ${rating.log2Guesses}`);
      assert.equal(rating.famousLines, lists === 'lists', phrase);
    }
  });

  test('the plain spelling: ASCII capitals lowered, blanks, hyphens, full stops and underscores gone, nothing else', () => {
    const cases = [
      ['Correct-Horse.Battery_Staple', 'correcthorsebatterystaple'],
      ['  two  words ', 'twowords'],
      ['ÄÖÜ Zoë', 'ÄÖÜzoë'], // only A-Z fold
      ['tab\there,comma;semicolon', 'tab\there,comma;semicolon'],
      ['a\u00a0b', 'a\u00a0b'], // a no-break space is no separator
      [' - . _ ', ''],
      ['', ''],
    ];
    for (const [phrase, plain] of cases) assert.equal(strength.normalisedPhrase(phrase), plain, JSON.stringify(phrase));
  });

  test('words are the pieces between separators', () => {
    const cases = [
      ['correct horse battery staple', 4],
      ['correct--horse..battery', 3],
      ['_one_', 1],
      ['two words', 2],
      [' - . _ ', 0],
      ['t-shirt', 2],
    ];
    for (const [phrase, count] of cases) assert.equal(strength.phraseWordCount(phrase), count, JSON.stringify(phrase));
  });

  test('a phrase is rated by the lower of its own and its plain spelling, and three words get the line on famous lines', () => {
    const plain = strength.estimateLog2Guesses('correcthorsebatterystaple');
    // phrase, figure it gets, the line
    const cases = [
      ['correct horse battery staple', plain, true],
      ['correcthorsebatterystaple', plain, false],
      ['Correct-Horse.Battery_Staple', plain, true],
      ['two words', strength.estimateLog2Guesses('twowords'), false],
      // Nothing is left of it plain: its own figure stands.
      [' - . _ ', strength.estimateLog2Guesses(' - . _ '), false],
    ];
    for (const [phrase, bits, famousLines] of cases) {
      const rating = strength.ratePhrase(phrase);
      assert.ok(near(rating.log2Guesses, Math.min(bits, strength.estimateLog2Guesses(phrase))), `${phrase}: ${rating.log2Guesses}`);
      assert.equal(rating.famousLines, famousLines, phrase);
      assert.deepEqual({ ...rating, famousLines: undefined }, { ...strength.strengthFromLog2Guesses(rating.log2Guesses), famousLines: undefined }, phrase);
    }
    // The phrase spaced out no longer counts as very strong, as it did as typed.
    assert.equal(strength.estimatePhraseStrength('correct horse battery staple').verdict, 'svVeryStrong');
    assert.equal(strength.ratePhrase('correct horse battery staple').verdict, 'svFair');
    assert.ok(strength.ratePhrase(' - . _ ').log2Guesses > 30);
  });

  test("Suggest's phrase is rated by the draw until it is changed", () => {
    const suggestion = words.suggestPhrase();
    const rating = strength.ratePhrase(suggestion, suggestion);
    assert.ok(near(rating.log2Guesses, SIX_WORDS), String(rating.log2Guesses));
    assert.equal(rating.log2Guesses.toFixed(4), '77.5489');
    assert.deepEqual([rating.verdict, rating.famousLines], ['svVeryStrong', false]);
    // A word with a hyphen is still one word of the draw.
    assert.ok(near(strength.ratePhrase('t-shirt yo-yo', 't-shirt yo-yo').log2Guesses, 2 * Math.log2(7776)));
    // One letter changed: hand-made again, with the line.
    const edited = (suggestion[0] === 'a' ? 'b' : 'a') + suggestion.slice(1);
    const again = strength.ratePhrase(edited, suggestion);
    assert.deepEqual(again, strength.ratePhrase(edited));
    assert.equal(again.famousLines, true);
    assert.ok(!near(again.log2Guesses, SIX_WORDS));
    // Without a suggestion, or with none made, the phrase is the user's.
    assert.deepEqual(strength.ratePhrase(suggestion, ''), strength.ratePhrase(suggestion));
  });

  test("the line on famous lines is the editor's text", () => {
    assert.equal(strength.famousLinesLine(strength.ratePhrase('correct horse battery staple')), "Quotes, lyrics, verses and titles are on attackers' lists.");
    assert.equal(strength.famousLinesLine(strength.ratePhrase('two words')), '');
    assert.equal(strength.TEXTS.famousLines, messages.TEXTS.en.famousLines);
  });
});
