// Builds the single page, and the modules the tests and the benchmark load, into OUT_DIR. The
// output depends on the sources, the pinned packages and the commit only: no time stamps, no paths.
//
//   node build.mjs OUT_DIR
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as esbuild from 'esbuild';
import { pageCatalogue } from './tools/catalogue.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..');
const outDir = resolve(process.argv[2] ?? join(here, '..', 'build', 'web'));
const PAGE = 'hush-and-write.html';

// Old enough for every browser in use that has Web Crypto; esbuild lowers newer syntax.
const TARGET = 'es2020';

// The EFF word list as the editor embeds it: 7,776 lines of five dice digits, a TAB and a word.
async function readWordList() {
  const text = await readFile(join(root, 'third_party', 'eff-wordlist', 'eff_large_wordlist.txt'), 'utf8');
  const words = text
    .split('\n')
    .filter((line) => line !== '')
    .map((line, i) => {
      const m = /^([1-6]{5})\t([a-z-]+)$/.exec(line);
      if (!m) throw new Error(`eff_large_wordlist.txt line ${i + 1}: not "dice TAB word"`);
      return m[2];
    });
  if (words.length !== 7776) throw new Error(`eff_large_wordlist.txt: ${words.length} words, expected 7776`);
  return words.join(' ');
}
const wordList = await readWordList();

// Every text in English and in each language of the editor's catalogues, in a fixed order.
const catalogue = pageCatalogue(root);

// Each text the sources ask for by name, with t('NAME') or data-t="NAME", must exist.
{
  const asked = new Set();
  for (const file of ['page.ts', 'messages.ts', 'strength.ts', 'page.html']) {
    const code = readFileSync(join(here, 'src', file), 'utf8');
    for (const m of code.matchAll(/\bt\('([A-Za-z_]+)'|data-t(?:-[a-z-]+)?="([A-Za-z_]+)"|\{\{T:([A-Za-z_]+)\}\}/g)) asked.add(m[1] ?? m[2] ?? m[3]);
  }
  const missing = [...asked].filter((name) => !(name in catalogue.en));
  if (missing.length) throw new Error(`no text named ${missing.join(', ')} in web/src/page-texts.js`);
}

const virtualModules = {
  'eff-wordlist': `export default ${JSON.stringify(wordList)};`,
  texts: `export default ${JSON.stringify(catalogue)};`,
};
const embedWordList = {
  name: 'haw-virtual',
  setup(build) {
    build.onResolve({ filter: /^haw:(eff-wordlist|texts)$/ }, (args) => ({ path: args.path.slice(4), namespace: 'haw' }));
    build.onLoad({ filter: /.*/, namespace: 'haw' }, (args) => ({ contents: virtualModules[args.path], loader: 'js' }));
  },
};

// "haw (Hush-And-Write) X.Y.Z" as haw --version says it, and the commit built from when this is a
// git work tree of its own. Twelve digits, not git's own abbreviation, which depends on the clone.
// A tree whose tracked files differ from the commit builds another page than the commit does: the
// line says so. Files git does not track are not looked at.
function versionText() {
  const cmake = readFileSync(join(root, 'CMakeLists.txt'), 'utf8');
  const m = /project\(\s*HushAndWrite\s+VERSION\s+([0-9]+\.[0-9]+\.[0-9]+)/.exec(cmake);
  if (!m) throw new Error('CMakeLists.txt: no project(HushAndWrite VERSION x.y.z)');
  let commit = '';
  let modified = false;
  try {
    const git = (...args) => execFileSync('git', ['-C', root, ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
    if (resolve(git('rev-parse', '--show-toplevel')) === root) {
      commit = git('rev-parse', 'HEAD').slice(0, 12);
      modified = git('status', '--porcelain', '--untracked-files=no') !== '';
    }
  } catch {
    // Not built from a git work tree: the version alone.
  }
  return `haw (Hush-And-Write) ${m[1]}` + (commit ? `, built from commit ${commit}${modified ? ', modified' : ''}` : '');
}

async function bundle(entry, format) {
  const result = await esbuild.build({
    entryPoints: [join(here, 'src', entry)],
    bundle: true,
    format,
    platform: 'browser',
    target: TARGET,
    write: false,
    charset: 'ascii',
    legalComments: 'none',
    logLevel: 'warning',
    plugins: [embedWordList],
  });
  return result.outputFiles[0].text;
}

function cspHash(text) {
  return `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// {{NAME}} from values; {{T:NAME}} is the English text of that name, escaped.
function fill(template, values) {
  return template.replace(/\{\{(T:)?([A-Za-z_]+)\}\}/g, (_, text, name) => {
    if (text) return escapeHtml(catalogue.en[name]);
    if (!(name in values)) throw new Error(`page.html: nothing to put in {{${name}}}`);
    return values[name];
  });
}

await mkdir(outDir, { recursive: true });

const modules = ['ascii', 'base64', 'ciphers', 'envelope', 'reader', 'seal', 'extract', 'messages', 'strength', 'words', 'files', 'utf8', 'printable'];
for (const name of modules) await writeFile(join(outDir, `${name}.mjs`), await bundle(`${name}.ts`, 'esm'));
const { CIPHERS } = await import(pathToFileURL(join(outDir, 'ciphers.mjs')).href);

const script = await bundle('page.ts', 'iife');
const css = await readFile(join(here, 'src', 'page.css'), 'utf8');
const style = (await esbuild.transform(css, { loader: 'css', minify: true, target: TARGET })).code.trimEnd();
if (/<\/script/i.test(script) || /<\/style/i.test(style)) throw new Error('a closing tag inside inline code');

const icon =
  'data:image/svg+xml,' +
  encodeURIComponent(
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#2c5bd4" stroke-width="2" stroke-linecap="round">' +
      '<rect x="4" y="10" width="16" height="11" rx="2.5"/><path d="M8 10V7a4 4 0 0 1 8 0v3"/></svg>',
  );

// Nothing may be fetched: no connection, frame, form, font or worker, and only this page's own
// script and style, named by their hashes. The icon is inline data.
const csp = [
  "default-src 'none'",
  `script-src ${cspHash(script)}`,
  `style-src ${cspHash(style)}`,
  'img-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

async function packageLicense(name, file, use) {
  const dir = join(here, 'node_modules', ...name.split('/'));
  const license = await readFile(join(dir, file), 'utf8');
  const { version } = JSON.parse(await readFile(join(dir, 'package.json'), 'utf8'));
  return `This page includes ${name} ${version} (${use}):\n\n${license.trim()}`;
}
const licenses = [
  await packageLicense('@noble/ciphers', 'LICENSE', 'ChaCha20-Poly1305'),
  await packageLicense('zxcvbn', 'LICENSE.txt', 'phrase strength'),
  'Word list by the Electronic Frontier Foundation (https://www.eff.org/dice), CC BY 3.0 US\n' +
    '(https://creativecommons.org/licenses/by/3.0/us/); see third_party/eff-wordlist in the sources.',
].join('\n\n');
if (licenses.includes('--')) throw new Error('the licence text cannot stand in an HTML comment');

// A cipher's name is translated where the editor's catalogue has it ("AES-256-GCM (recommended)").
const translatedName = (name) => Object.keys(catalogue.en).find((key) => catalogue.en[key] === name);
const options = CIPHERS.map((c, i) => {
  const key = translatedName(c.displayName);
  return `<option value="${c.id}"${i === 0 ? ' selected' : ''}${key ? ` data-t="${key}"` : ''}>${escapeHtml(c.displayName)}</option>`;
}).join('');

const template = await readFile(join(here, 'src', 'page.html'), 'utf8');
const page = fill(template, {
  CSP: escapeHtml(csp),
  ICON: icon,
  STYLE: style,
  SCRIPT: script,
  CIPHER_OPTIONS: options,
  LICENSES: licenses,
  VERSION: escapeHtml(versionText()),
});
await writeFile(join(outDir, PAGE), page);

const digest = createHash('sha256').update(page).digest('hex');
process.stdout.write(`${digest}  ${PAGE}\n`);
