// Builds the single page, and the format module the tests and the benchmark load, into OUT_DIR.
// The output depends on the sources and the pinned esbuild only: no time stamps, no paths.
//
//   node build.mjs OUT_DIR
import { createHash } from 'node:crypto';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as esbuild from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = resolve(process.argv[2] ?? join(here, '..', 'build', 'web'));
const PAGE = 'hush-and-write.html';

// Old enough for every browser in use that has Web Crypto; esbuild lowers newer syntax.
const TARGET = 'es2020';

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
  });
  return result.outputFiles[0].text;
}

function cspHash(text) {
  return `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

function fill(template, values) {
  return template.replace(/\{\{([A-Z_]+)\}\}/g, (_, name) => {
    if (!(name in values)) throw new Error(`page.html: nothing to put in {{${name}}}`);
    return values[name];
  });
}

await mkdir(outDir, { recursive: true });

const formatModule = await bundle('format.ts', 'esm');
await writeFile(join(outDir, 'format.mjs'), formatModule);
const messagesModule = await bundle('messages.ts', 'esm');
await writeFile(join(outDir, 'messages.mjs'), messagesModule);
const { CIPHERS } = await import(pathToFileURL(join(outDir, 'format.mjs')).href);
const { SCRAMBLE_WARNING } = await import(pathToFileURL(join(outDir, 'messages.mjs')).href);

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

const license = await readFile(join(here, 'node_modules', '@noble', 'ciphers', 'LICENSE'), 'utf8');
const nobleVersion = JSON.parse(await readFile(join(here, 'node_modules', '@noble', 'ciphers', 'package.json'), 'utf8')).version;
const licenses = `This page includes @noble/ciphers ${nobleVersion} (ChaCha20-Poly1305):\n\n${license.trim()}`;
if (licenses.includes('--')) throw new Error('the licence text cannot stand in an HTML comment');

const options = CIPHERS.map((c, i) => `<option value="${c.id}"${i === 0 ? ' selected' : ''}>${escapeHtml(c.displayName)}</option>`).join('');

const template = await readFile(join(here, 'src', 'page.html'), 'utf8');
const page = fill(template, {
  CSP: escapeHtml(csp),
  ICON: icon,
  STYLE: style,
  SCRIPT: script,
  CIPHER_OPTIONS: options,
  SCRAMBLE_WARNING: escapeHtml(SCRAMBLE_WARNING),
  LICENSES: licenses,
});
await writeFile(join(outDir, PAGE), page);

const digest = createHash('sha256').update(page).digest('hex');
process.stdout.write(`${digest}  ${PAGE}\n`);
