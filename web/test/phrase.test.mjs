// The page's phrase strength and suggested phrases against the editor's (tests/phrase): the same
// arithmetic and texts, the same verdicts on the shared table of phrases, and the same word list
// drawn without bias.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { ROOT, strength, words, writtenIterations } from './support.mjs';

const YEAR = 365.25 * 86400;
const VERDICT_NAMES = { svWeak: 'Weak', svFair: 'Fair', svStrong: 'Strong', svVeryStrong: 'Very strong' };

describe('strength arithmetic and texts, as the editor has them', () => {
  test('the attacker: the benchmark scaled to 600,000 iterations and 100 GPUs', () => {
    assert.ok(Math.abs(strength.ATTACKER_GUESSES_PER_SECOND - 1476139.05) < 0.01);
    assert.equal(strength.NOTE_ITERATIONS, writtenIterations());
  });

  test('from a guess count to the time, the verdict and the line', () => {
    // log2 guesses, seconds worked out by hand, verdict, line (tests/phrase/strength_test.cpp)
    const cases = [
      [20, 0.355175, 'svWeak', 'Weak — less than a second for an attacker with 100 GPUs'],
      [30, 363.699, 'svWeak', 'Weak — about 6 minutes for an attacker with 100 GPUs'],
      [35, 11638.4, 'svWeak', 'Weak — about 3 hours for an attacker with 100 GPUs'],
      [40, 372428.2, 'svFair', 'Fair — about 4 days for an attacker with 100 GPUs'],
      [45, 11917702, 'svFair', 'Fair — about 5 months for an attacker with 100 GPUs'],
      [50, 381366480, 'svFair', 'Fair — about 12 years for an attacker with 100 GPUs'],
      [60, 390519275000, 'svStrong', 'Strong — centuries for an attacker with 100 GPUs'],
      [77.548875, 7.4882e16, 'svVeryStrong', 'Very strong — more than a million years for an attacker with 100 GPUs'],
    ];
    for (const [bits, seconds, verdict, line] of cases) {
      const s = strength.strengthFromLog2Guesses(bits);
      assert.ok(Math.abs(s.seconds / seconds - 1) < 1e-4, `${bits} bits: ${s.seconds} s`);
      assert.equal(s.verdict, verdict, `${bits} bits`);
      assert.equal(strength.strengthLine(s), line);
    }
  });

  test('each verdict starts at its threshold', () => {
    const cases = [
      [0, 'svWeak'],
      [86399.999, 'svWeak'],
      [86400, 'svFair'],
      [100 * YEAR - 1, 'svFair'],
      [100 * YEAR, 'svStrong'],
      [1e6 * YEAR - 1, 'svStrong'],
      [1e6 * YEAR, 'svVeryStrong'],
      [Infinity, 'svVeryStrong'],
      [NaN, 'svWeak'],
    ];
    for (const [seconds, verdict] of cases) assert.equal(strength.verdictForSeconds(seconds), verdict, String(seconds));
  });

  test('durations in words, where the rounding crosses into the next unit', () => {
    const cases = [
      [0, 'less than a second'],
      [0.99, 'less than a second'],
      [1, 'about a second'],
      [1.6, 'about 2 seconds'],
      [59.4, 'about 59 seconds'],
      [59.6, 'about a minute'],
      [90, 'about 2 minutes'],
      [3599, 'about an hour'],
      [3 * 3600, 'about 3 hours'],
      [86399, 'about a day'],
      [10 * 86400, 'about 10 days'],
      [29.6 * 86400, 'about a month'],
      [61 * 86400, 'about 2 months'],
      [(11.6 * YEAR) / 12, 'about a year'],
      [100 * YEAR - 1, 'about 100 years'],
      [100 * YEAR, 'centuries'],
      [1e6 * YEAR, 'more than a million years'],
      [Infinity, 'more than a million years'],
    ];
    for (const [seconds, text] of cases) assert.equal(strength.durationText(seconds), text, String(seconds));
  });

  test('placeholders: only %1 to %9 with an argument, filled once', () => {
    assert.equal(strength.fillPlaceholders('%2 then %1', ['a', 'b']), 'b then a');
    assert.equal(strength.fillPlaceholders('%1%1', ['x']), 'xx');
    assert.equal(strength.fillPlaceholders('%3 of 100% %', ['a']), '%3 of 100% %');
    assert.equal(strength.fillPlaceholders('%1', ['%2']), '%2');
  });
});

// "verdict TAB bits TAB phrase" lines; see the file's header.
function loadSamples() {
  const file = join(ROOT, 'tests', 'phrase', 'vectors', 'strength-samples.txt');
  return readFileSync(file, 'utf8')
    .split('\n')
    .map((line, i) => ({ line, number: i + 1 }))
    .filter(({ line }) => line !== '' && !line.startsWith('#'))
    .map(({ line, number }) => {
      const m = /^([^\t]+)\t(-?[0-9.]+)\t(.+)$/.exec(line);
      assert.ok(m, `strength-samples.txt line ${number}: not verdict TAB bits TAB phrase`);
      return { number, verdict: m[1], bits: Number(m[2]), phrase: m[3] };
    });
}

describe('the shared table of phrases', () => {
  const samples = loadSamples();

  test('spans every verdict, and each recorded estimate gives its verdict', () => {
    assert.ok(samples.length >= 40, `only ${samples.length} phrases`);
    assert.deepEqual([...new Set(samples.map((s) => s.verdict))].sort(), Object.values(VERDICT_NAMES).sort());
    for (const s of samples) assert.equal(VERDICT_NAMES[strength.strengthFromLog2Guesses(s.bits).verdict], s.verdict, `line ${s.number}`);
  });

  test("the page's verdict is the editor's on every phrase, and its estimate lies close", (t) => {
    const differences = [];
    for (const s of samples) {
      const bits = strength.estimateLog2Guesses(s.phrase);
      differences.push(bits - s.bits);
      assert.equal(VERDICT_NAMES[strength.estimatePhraseStrength(s.phrase).verdict], s.verdict, `line ${s.number}: ${s.phrase} (${bits.toFixed(2)} bits here, ${s.bits} there)`);
    }
    const mean = differences.reduce((sum, d) => sum + Math.abs(d), 0) / differences.length;
    const worst = Math.max(...differences.map(Math.abs));
    t.diagnostic(`log2 guesses, page minus editor: mean |difference| ${mean.toFixed(2)}, largest ${worst.toFixed(2)}`);
    // The same model on the same data: the table's two decimals are the only difference.
    assert.ok(worst <= 0.01, `largest |difference| ${worst.toFixed(4)} bits`);
  });

  test('the own words of the program are among the first guesses, in any case', () => {
    for (const phrase of ['hushandwrite', 'HUSHANDWRITE', 'haw', 'note']) assert.equal(strength.estimatePhraseStrength(phrase).verdict, 'svWeak', phrase);
  });

  test('more of a phrase is never weaker, and a long phrase is read in its first 100 bytes', () => {
    const short = strength.estimateLog2Guesses('marble');
    const longer = strength.estimateLog2Guesses('marble ladder');
    const longest = strength.estimateLog2Guesses('marble ladder outpost');
    assert.ok(short > 0 && longer > short && longest > longer, `${short} ${longer} ${longest}`);
    assert.equal(strength.estimateLog2Guesses(''), 0);
    // Past 100 bytes each further byte adds only the log of the count, as in the C library.
    const base = 'z'.repeat(100);
    const extra = (n) => strength.estimateLog2Guesses(base + 'q'.repeat(n)) - strength.estimateLog2Guesses(base);
    assert.ok(Math.abs(extra(8) - (Math.log2(16) + 1.75)) < 1e-9, String(extra(8)));
    assert.ok(Math.abs(extra(900) - (Math.log2(1800) + 1.75)) < 1e-9, String(extra(900)));
  });
});

describe('suggested phrases', () => {
  test('the list is the EFF large list as committed', () => {
    const file = readFileSync(join(ROOT, 'third_party', 'eff-wordlist', 'eff_large_wordlist.txt'), 'utf8');
    const expected = file.trim().split('\n').map((l) => l.split('\t')[1]);
    assert.equal(words.WORDS.length, words.LIST_SIZE);
    assert.deepEqual(words.WORDS, expected);
    assert.deepEqual([words.WORDS[0], words.WORDS[1], words.WORDS.at(-1)], ['abacus', 'abdomen', 'zoom']);
    assert.equal(new Set(words.WORDS).size, words.LIST_SIZE);
  });

  // Every two-byte value once, in a scrambled order, so that rejected values come among the others.
  function everyValueOnce() {
    let k = 0;
    const source = (count) => {
      assert.equal(count, 2);
      assert.ok(k < 65536, 'drew past the end of the source');
      const v = (k++ * 40503 + 12345) & 0xffff;
      return new Uint8Array([v >> 8, v & 0xff]);
    };
    return { source, used: () => k };
  }

  test('over every random value once, each word comes up exactly 8 times and the rest are drawn again', () => {
    const { source, used } = everyValueOnce();
    const counts = new Uint32Array(words.LIST_SIZE);
    for (let i = 0; i < words.USABLE_DRAWS; ++i) ++counts[words.drawIndex(source)];
    assert.equal(words.USABLE_DRAWS, 62208);
    assert.ok(counts.every((c) => c === 8), 'a word came up more often than another');
    // Only the 3,328 values from 62,208 up are left, and each is refused.
    assert.ok(used() <= 65536);
    assert.throws(() => words.drawIndex(source), /drew past the end/);
    assert.equal(used(), 65536);
  });

  test('a value from 62,208 up is refused and the next one used; the bytes read big-endian', () => {
    const draws = (...values) => {
      const queue = values.map((v) => new Uint8Array([v >> 8, v & 0xff]));
      return () => queue.shift();
    };
    const cases = [
      [[0], 0],
      [[7775], 7775],
      [[7776], 0],
      [[62207], 7775],
      [[0x0102], 258],
      [[62208, 5], 5],
      [[65535, 65534, 62208, 7777], 1],
    ];
    for (const [values, index] of cases) assert.equal(words.drawIndex(draws(...values)), index, JSON.stringify(values));
    assert.throws(() => words.drawIndex(() => new Uint8Array(1)), /too few bytes/);
  });

  test('six words from the list by default, joined by single blanks, and rated very strong', () => {
    const seen = new Set();
    for (let i = 0; i < 30; ++i) {
      const phrase = words.suggestPhrase();
      seen.add(phrase);
      const parts = phrase.split(' ');
      assert.equal(parts.length, words.DEFAULT_WORDS);
      for (const w of parts) assert.ok(words.WORDS.includes(w), w);
      assert.equal(strength.estimatePhraseStrength(phrase).verdict, 'svVeryStrong', phrase);
    }
    assert.equal(seen.size, 30);
    const { source } = everyValueOnce();
    assert.equal(words.suggestPhrase(4, source).split(' ').length, 4);
  });
});
