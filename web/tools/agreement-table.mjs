// Writes tests/phrase/vectors/agreement.txt: a thousand phrases of every kind zxcvbn's matchers
// look for, each with the page's own verdict and estimate (estimateLog2Guesses in
// web/src/strength.ts). tests/phrase/agreement_test.cpp holds the editor's estimate against it.
// The phrases come from a fixed seed; the table is made once and committed.
//
//   cd web && npm ci && node tools/agreement-table.mjs
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as esbuild from 'esbuild';
import { pageCatalogue } from './catalogue.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const OUT = join(root, 'tests', 'phrase', 'vectors', 'agreement.txt');
const SEED = 0x5eed2027;
const COUNT = 1000;
// A phrase whose estimate lies this close to a threshold could fall either side after a rounding.
const THRESHOLD_MARGIN = 0.05;
// zxcvbn rates a year and a date by their distance from the current year: a phrase is left out
// when it holds one within YEAR_MARGIN of it, or when its verdict changes, or its estimate moves
// by more than DRIFT_BITS, over the next DRIFT_YEARS years.
const YEAR_MARGIN = 3;
const DRIFT_YEARS = 10;
const DRIFT_BITS = 0.5;

const eff = readFileSync(join(root, 'third_party', 'eff-wordlist', 'eff_large_wordlist.txt'), 'utf8')
  .split('\n')
  .filter((l) => l !== '')
  .map((l) => l.split('\t')[1]);

// The page's strength module as web/build.mjs bundles it, with zxcvbn's matching and scoring
// from the same bundle, so that the reference year can be moved.
async function loadPage() {
  const virtualModules = {
    texts: `export default ${JSON.stringify(pageCatalogue(root))};`,
    'eff-wordlist': `export default ${JSON.stringify(eff.join(' '))};`,
  };
  const entry = [
    `export * from ${JSON.stringify(join(here, '..', 'src', 'strength.ts'))};`,
    "export { default as matching } from 'zxcvbn/lib/matching';",
    "export { default as scoring } from 'zxcvbn/lib/scoring';",
  ].join('\n');
  const result = await esbuild.build({
    stdin: { contents: entry, resolveDir: join(here, '..'), loader: 'ts' },
    bundle: true,
    format: 'esm',
    platform: 'browser',
    write: false,
    logLevel: 'warning',
    plugins: [
      {
        name: 'haw-virtual',
        setup(build) {
          build.onResolve({ filter: /^haw:(eff-wordlist|texts)$/ }, (args) => ({ path: args.path.slice(4), namespace: 'haw' }));
          build.onLoad({ filter: /.*/, namespace: 'haw' }, (args) => ({ contents: virtualModules[args.path], loader: 'js' }));
        },
      },
    ],
  });
  const dir = mkdtempSync(join(tmpdir(), 'haw-agreement-'));
  try {
    const file = join(dir, 'strength.mjs');
    writeFileSync(file, result.outputFiles[0].text);
    return await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const page = await loadPage();
const YEAR = page.scoring.REFERENCE_YEAR;
const VERDICT_NAMES = { svWeak: 'Weak', svFair: 'Fair', svStrong: 'Strong', svVeryStrong: 'Very strong' };
// The bits at which each verdict begins.
const THRESHOLDS = [page.FAIR_FROM_SECONDS, page.STRONG_FROM_SECONDS, page.VERY_STRONG_FROM_SECONDS].map((s) => Math.log2(s * page.ATTACKER_GUESSES_PER_SECOND) + 1);

const require = createRequire(import.meta.url);
const lists = require(join(here, '..', 'node_modules', 'zxcvbn', 'lib', 'frequency_lists.js'));
const graphs = require(join(here, '..', 'node_modules', 'zxcvbn', 'lib', 'adjacency_graphs.js'));
// mulberry32: small, and the same in every Node.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = generator(SEED);
const int = (lo, hi) => lo + Math.floor(random() * (hi - lo + 1)); // lo..hi
const pick = (xs) => xs[Math.floor(random() * xs.length)];
const chance = (p) => random() < p;
const string = (alphabet, length) => Array.from({ length }, () => pick(alphabet)).join('');

const LOWER = 'abcdefghijklmnopqrstuvwxyz';
const UPPER = LOWER.toUpperCase();
const DIGITS = '0123456789';
const ALNUM = [...LOWER + UPPER + DIGITS];
const PRINTABLE = Array.from({ length: 95 }, (_, i) => String.fromCharCode(0x20 + i));
const SYMBOLS = [...'!@#$%^&*()-_=+[]{};:\'",.<>/?\\|`~'];
const LEET = { a: ['4', '@'], e: ['3'], i: ['1', '!'], l: ['1'], o: ['0'], s: ['$', '5'], t: ['7', '+'], g: ['9'], b: ['8'], z: ['2'] };

const common = lists.passwords.slice(0, 3000);
const englishWords = lists.english_wikipedia.slice(0, 8000).filter((w) => /^[a-z]{3,}$/.test(w));
const names = [...lists.female_names.slice(0, 800), ...lists.male_names.slice(0, 500), ...lists.surnames.slice(0, 1500)];
const tvWords = lists.us_tv_and_film.slice(0, 5000).filter((w) => /^[a-z]{3,}$/.test(w));

const capitalize = (w) => w.charAt(0).toUpperCase() + w.slice(1);
function leet(word, share) {
  return [...word].map((c) => (c in LEET && chance(share) ? pick(LEET[c]) : c)).join('');
}
function randomCase(word) {
  return [...word].map((c) => (chance(0.3) ? c.toUpperCase() : c)).join('');
}
function variant(word) {
  switch (int(0, 9)) {
    case 0:
      return capitalize(word);
    case 1:
      return word.toUpperCase();
    case 2:
      return word + int(0, 99);
    case 3:
      return capitalize(word) + int(1, 9999) + (chance(0.5) ? pick(SYMBOLS) : '');
    case 4:
      return leet(word, 0.7);
    case 5:
      return capitalize(leet(word, 0.5)) + int(0, 9);
    case 6:
      return [...word].reverse().join('');
    case 7:
      return randomCase(word);
    case 8:
      return word.slice(0, -1) + word.slice(-1).toUpperCase();
    default:
      return word + pick(SYMBOLS) + int(0, 9);
  }
}
const anyWord = () => (chance(0.4) ? pick(eff) : chance(0.5) ? pick(englishWords) : chance(0.5) ? pick(names) : pick(tvWords));

// A walk on a keyboard, turning now and then, shifted now and then.
function keyboardWalk() {
  const name = pick(['qwerty', 'qwerty', 'qwerty', 'dvorak', 'keypad', 'mac_keypad']);
  const graph = graphs[name];
  let key = pick(Object.keys(graph));
  let walk = key;
  let direction = int(0, graph[key].length - 1);
  const length = int(3, 14);
  while (walk.length < length) {
    if (chance(0.25)) direction = int(0, graph[key].length - 1);
    const next = graph[key][direction];
    if (!next) {
      direction = int(0, graph[key].length - 1);
      continue;
    }
    key = next.length > 1 && chance(0.15) ? next[1] : next[0];
    walk += key;
  }
  return walk;
}

function repeat() {
  const base = pick([() => string(ALNUM, int(1, 3)), () => pick(common).slice(0, 6), () => anyWord(), () => keyboardWalk().slice(0, 4), () => string(PRINTABLE, 2)])();
  const repeated = base.repeat(int(2, 5));
  return pick([() => repeated, () => anyWord() + repeated, () => repeated + int(0, 999), () => capitalize(repeated)])();
}

function sequence() {
  const alphabet = pick([LOWER, UPPER, DIGITS, 'αβγδεζηθικλμνξοπρστυφχψω', 'абвгдежзийклмнопрст']);
  const step = int(1, 3) * (chance(0.5) ? 1 : -1);
  const length = int(3, 10);
  let start = int(0, alphabet.length - 1);
  let run = '';
  for (let k = 0; k < length && start >= 0 && start < alphabet.length; ++k, start += step) run += alphabet[start];
  return pick([() => run, () => run + anyWord(), () => anyWord() + run, () => run + pick(SYMBOLS) + string(ALNUM, 3)])();
}

function date() {
  const year = int(1940, 2022);
  const month = int(1, 12);
  const day = int(1, 28);
  const two = (n) => String(n).padStart(2, '0');
  const yy = two(year % 100);
  const sep = pick(['', '', '/', '-', '.', '_', ' ', '\\']);
  const forms = [
    [two(day), two(month), String(year)],
    [two(month), two(day), String(year)],
    [String(year), two(month), two(day)],
    [two(day), two(month), yy],
    [String(day), String(month), yy],
    [String(year), String(month), String(day)],
  ];
  const text = pick(forms).join(sep);
  return pick([() => text, () => anyWord() + text, () => capitalize(anyWord()) + sep + text, () => text + pick(SYMBOLS), () => String(year)])();
}

const NON_ASCII = [
  'café', 'naïve', 'Grüße', 'Straße', 'ÉCOLE', 'señor', 'façade', 'smörgåsbord', 'Ångström', 'crème brûlée',
  'пароль', 'привет мир', 'Москва', 'ПАРОЛЬ', 'ΟΔΟΣ', 'καλημέρα', 'Σίσυφος', '密码', '日本語のパスワード',
  '你好世界', '비밀번호', 'שלום', 'مرحبا', '🔒🔑', '😀😁😂🤣', '🐶🐱🐭🐹', 'İstanbul', 'DİYARBAKIR',
  '\u212Ailler', 'pa\u0301ssword', 'ﬁnal', 'ǅemal', '𐐀𐐁𐐂', 'I♥NY', '€uro2000', '½price',
];
function nonAscii() {
  const core = pick(NON_ASCII);
  return pick([
    () => core,
    () => core + int(0, 999),
    () => anyWord() + core,
    () => core + ' ' + pick(NON_ASCII),
    () => capitalize(anyWord()) + pick(['ö', 'ä', 'ü', 'é', 'ß', 'ñ', '😀', '€']) + anyWord(),
    () => string([...'äöüßéèêëçñåøæ'], int(4, 10)),
    () => string(['😀', '🔥', '🎉', '❤️', '👍', '🙈'], int(2, 6)),
  ])();
}

// Past 100 bytes the page reads a phrase as one run; a multi-byte character may fall at the cut.
function long() {
  return pick([
    () => Array.from({ length: int(12, 30) }, anyWord).join(' '),
    () => string(ALNUM, int(90, 220)),
    () => 'a'.repeat(int(95, 99)) + pick(['😀', 'é', '€', '𐐀']) + string(ALNUM, int(0, 20)),
    () => Array.from({ length: int(8, 20) }, () => pick(NON_ASCII)).join(' '),
    () => pick(common).repeat(int(15, 40)),
  ])();
}

const KINDS = [
  [170, () => string(ALNUM, int(7, 16))],
  [100, () => string(PRINTABLE, int(7, 16)).trim()],
  [160, () => (chance(0.3) ? pick(common.slice(0, 300)) : variant(pick(common)))],
  [70, () => variant(anyWord())],
  [120, () => Array.from({ length: int(2, 5) }, anyWord).join(pick([' ', ' ', '', '-', '.', '_']))],
  [40, () => Array.from({ length: int(2, 4) }, () => capitalize(anyWord())).join('') + (chance(0.5) ? int(0, 99) : '')],
  [60, keyboardWalk],
  [50, repeat],
  [50, sequence],
  [70, date],
  [60, nonAscii],
  [25, long],
  [25, () => pick(['hush', 'write', 'hushandwrite', 'haw', 'note', 'HushAndWrite', 'haw note', 'hush2write']) + (chance(0.5) ? int(0, 999) : '')],
];
if (KINDS.reduce((sum, [n]) => sum + n, 0) !== COUNT) throw new Error('the kinds do not add up to the count');

function estimateIn(year, phrase) {
  const saved = page.scoring.REFERENCE_YEAR;
  page.scoring.REFERENCE_YEAR = year;
  try {
    return page.estimateLog2Guesses(phrase);
  } finally {
    page.scoring.REFERENCE_YEAR = saved;
  }
}

// The years the matchers see in the part of the phrase they read.
function yearsIn(phrase) {
  const head = new TextEncoder().encode(phrase).length <= 100 ? phrase : phrase.slice(0, 100);
  return page.matching
    .omnimatch(head)
    .flatMap((m) => (m.pattern === 'date' ? [m.year] : m.pattern === 'regex' ? [parseInt(m.token, 10)] : m.pattern === 'repeat' ? m.base_matches.filter((b) => b.year !== undefined).map((b) => b.year) : []));
}

function accepted(phrase, bits) {
  if (phrase === '' || /[\t\r\n\u2028\u2029]/.test(phrase) || phrase !== phrase.trim()) return false;
  if (THRESHOLDS.some((t) => Math.abs(bits - t) < THRESHOLD_MARGIN)) return false;
  if (yearsIn(phrase).some((y) => Math.abs(y - YEAR) <= YEAR_MARGIN)) return false;
  const verdict = page.strengthFromLog2Guesses(bits).verdict;
  for (let year = YEAR + 1; year <= YEAR + DRIFT_YEARS; ++year) {
    const later = estimateIn(year, phrase);
    if (Math.abs(later - bits) > DRIFT_BITS || page.strengthFromLog2Guesses(later).verdict !== verdict) return false;
  }
  return true;
}

const seen = new Set();
const rows = [];
for (const [count, make] of KINDS) {
  for (let made = 0, tries = 0; made < count; ) {
    if (++tries > count * 50) throw new Error(`too few phrases of a kind: ${made} of ${count}`);
    const phrase = make();
    if (seen.has(phrase)) continue;
    const bits = page.estimateLog2Guesses(phrase);
    if (!accepted(phrase, bits)) continue;
    seen.add(phrase);
    rows.push(`${VERDICT_NAMES[page.strengthFromLog2Guesses(bits).verdict]}\t${bits.toFixed(4)}\t${phrase}`);
    ++made;
  }
}

const header = `# Phrases the editor must rate as the offline page does: ${COUNT} of every kind zxcvbn 4.4.2
# looks for (random letters and digits, random printable ASCII, common passwords and their
# variants, words joined with and without blanks, keyboard walks, repeats, sequences, dates,
# other scripts and emoji, phrases past the 100 bytes read in detail, the program's own words).
#
# Made once by web/tools/agreement-table.mjs (seed 0x${SEED.toString(16)}) in ${YEAR}, with the page's estimate
# (estimateLog2Guesses in web/src/strength.ts). Left out: phrases within ${THRESHOLD_MARGIN} bit of a verdict's
# threshold, phrases holding a year within ${YEAR_MARGIN} of ${YEAR}, and phrases whose verdict would change,
# or whose estimate would move by more than ${DRIFT_BITS} bit, in the next ${DRIFT_YEARS} years.
#
# Read by tests/phrase/agreement_test.cpp. A line: the verdict, TAB, the page's log2 of the
# guesses to four decimals, TAB, the phrase (UTF-8, to the end of the line). Lines starting with
# # are comments.
`;
writeFileSync(OUT, header + '\n' + rows.join('\n') + '\n');
const counts = {};
for (const row of rows) counts[row.split('\t')[0]] = (counts[row.split('\t')[0]] ?? 0) + 1;
process.stdout.write(`${OUT}: ${rows.length} phrases, ${JSON.stringify(counts)}\n`);
