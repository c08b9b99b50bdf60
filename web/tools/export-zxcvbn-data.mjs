// Writes zxcvbn 4.4.2's ranked word lists and keyboard graphs, as the page's copy of the package
// holds them, into src/phrase/data/, where the editor's build embeds them: the editor and the
// page then rate phrases on the same data. src/phrase/data/README says what the files hold.
//
//   cd web && npm ci && node tools/export-zxcvbn-data.mjs
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const lib = join(here, '..', 'node_modules', 'zxcvbn', 'lib');
const out = join(root, 'src', 'phrase', 'data');
const VERSION = '4.4.2';

const { version } = JSON.parse(readFileSync(join(lib, '..', 'package.json'), 'utf8'));
if (version !== VERSION) throw new Error(`zxcvbn ${version} in node_modules, expected ${VERSION}`);

const require = createRequire(import.meta.url);
const lists = require(join(lib, 'frequency_lists.js'));
const graphs = require(join(lib, 'adjacency_graphs.js'));

// In the order zxcvbn's matcher goes through them; the C++ side keeps the same order.
const LISTS = ['passwords', 'english_wikipedia', 'female_names', 'surnames', 'us_tv_and_film', 'male_names'];
const GRAPHS = ['qwerty', 'dvorak', 'keypad', 'mac_keypad'];

const sameKeys = (a, b) => a.length === b.length && a.every((k, i) => k === b[i]);
if (!sameKeys(Object.keys(lists), LISTS)) throw new Error(`frequency lists: ${Object.keys(lists).join(', ')}`);
if (!sameKeys(Object.keys(graphs), GRAPHS)) throw new Error(`adjacency graphs: ${Object.keys(graphs).join(', ')}`);

mkdirSync(out, { recursive: true });

// A word per line, the most common first: the line number is the rank. The C++ reader takes a
// line as it is, so a word must be printable ASCII without blanks, and none may repeat (zxcvbn
// would rank a repeated word by its last place).
for (const name of LISTS) {
  const words = lists[name];
  words.forEach((w, i) => {
    if (!/^[!-~]+$/.test(w)) throw new Error(`${name} word ${i + 1}: ${JSON.stringify(w)}`);
  });
  if (new Set(words).size !== words.length) throw new Error(`${name}: a word repeats`);
  writeFileSync(join(out, `${name}.txt`), words.join('\n') + '\n');
  process.stdout.write(`${name}.txt: ${words.length} words\n`);
}

// "graph NAME", then a line a key: the key, and a TAB before each neighbour in zxcvbn's order of
// directions; an empty field where the key has no neighbour that way.
const lines = [];
for (const name of GRAPHS) {
  lines.push(`graph ${name}`);
  for (const [key, neighbours] of Object.entries(graphs[name])) {
    for (const text of [key, ...neighbours.filter((n) => n !== null)])
      if (!/^[!-~]+$/.test(text)) throw new Error(`${name}: key ${JSON.stringify(key)}: ${JSON.stringify(text)}`);
    if (key.length !== 1) throw new Error(`${name}: key ${JSON.stringify(key)}`);
    lines.push([key, ...neighbours.map((n) => n ?? '')].join('\t'));
  }
}
writeFileSync(join(out, 'adjacency_graphs.txt'), lines.join('\n') + '\n');
process.stdout.write(`adjacency_graphs.txt: ${GRAPHS.join(', ')}\n`);
