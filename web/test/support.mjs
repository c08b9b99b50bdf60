// What the web tests, the benchmark and the screenshot tool share: where things are, the note
// vectors, the built modules, headless Chromium and haw.
import { execFile } from 'node:child_process';
import { createHash, webcrypto } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { chromium } from 'playwright-core';

// Node 18 has Web Crypto only under node:crypto; ciphers.ts looks for it globally.
if (!globalThis.crypto) globalThis.crypto = webcrypto;

const here = dirname(fileURLToPath(import.meta.url));
export const ROOT = resolve(process.env.HAW_SOURCE_DIR ?? join(here, '..', '..'));
export const BUILD = resolve(process.env.HAW_WEB_BUILD ?? join(ROOT, 'build', 'web'));
export const VECTORS = resolve(process.env.HAW_NOTE_VECTORS ?? join(ROOT, 'tests', 'notes', 'vectors'));
export const PAGE_FILE = join(BUILD, 'hush-and-write.html');
export const PAGE_URL = pathToFileURL(PAGE_FILE).href;
export const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
export const HAW = process.env.HAW_BINARY ?? '';

const built = (name) => import(pathToFileURL(join(BUILD, `${name}.mjs`)).href);
// The built modules, each under the name of its source in web/src.
export const ascii = await built('ascii');
export const base64 = await built('base64');
export const ciphers = await built('ciphers');
export const envelope = await built('envelope');
export const reader = await built('reader');
export const seal = await built('seal');
export const extract = await built('extract');
export const messages = await built('messages');
export const strength = await built('strength');
export const words = await built('words');
export const files = await built('files');
export const printable = await built('printable');
// utf8 is the encoder below.
export const utf8Module = await built('utf8');

export const utf8 = (s) => new TextEncoder().encode(s);
export const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The folder README's file layout: "key: value" lines (UTF-8), a blank line, then the note's
// bytes, kept here one character per byte so that no byte is lost or changed.
export function loadVectors() {
  const vectors = [];
  for (const file of readdirSync(VECTORS).filter((f) => f.endsWith('.note')).sort()) {
    const data = readFileSync(join(VECTORS, file)).toString('latin1');
    const fields = {};
    let pos = 0;
    for (;;) {
      const eol = data.indexOf('\n', pos);
      if (eol < 0) throw new Error(`${file}: no blank line before the note`);
      const line = data.slice(pos, eol).replace(/\r$/, '');
      pos = eol + 1;
      if (line === '') break;
      const colon = line.indexOf(':');
      if (colon < 0) throw new Error(`${file}: bad key line: ${line}`);
      fields[line.slice(0, colon)] = Buffer.from(line.slice(colon + 1).replace(/^ /, ''), 'latin1').toString('utf8');
    }
    vectors.push({ name: file.replace(/\.note$/, ''), fields, note: data.slice(pos) });
  }
  return vectors;
}

export function vector(name) {
  const v = loadVectors().find((x) => x.name === name);
  if (!v) throw new Error(`no vector ${name}`);
  return v;
}

// The folder's status-messages.txt, the words the editor and the page refuse a note with: lines
// "status TAB message"; blank lines and lines starting with # skipped.
export function loadStatusMessages() {
  const messages = {};
  for (const line of readFileSync(join(VECTORS, 'status-messages.txt'), 'utf8').split(/\r?\n/)) {
    if (line === '' || line.startsWith('#')) continue;
    const tab = line.indexOf('\t');
    if (tab < 0) throw new Error(`status messages: no TAB: ${line}`);
    const status = line.slice(0, tab);
    if (status in messages) throw new Error(`status messages: repeated: ${line}`);
    messages[status] = line.slice(tab + 1);
  }
  return messages;
}

// The iteration count the editor, haw and the page write, as the doc-* examples carry it in their
// header lines (HAW/version/cipher/kdf/iterations/bits).
export function writtenIterations() {
  const counts = new Set();
  for (const v of loadVectors().filter((x) => x.name.startsWith('doc-'))) {
    const fields = (v.note.split(/\r\n|\r|\n/).find((l) => l.startsWith('HAW/')) ?? '').split('/');
    if (fields.length === 6 && fields[3] === 'pbkdf2-sha256') counts.add(Number(fields[4]));
  }
  if (counts.size !== 1) throw new Error(`the doc-* examples give ${counts.size} iteration counts`);
  return [...counts][0];
}

// "plain:" holds the plaintext on one line with \r, \n and \\ escaped.
export function unescapePlain(text) {
  return text.replace(/\\(.)/g, (_, c) => (c === 'r' ? '\r' : c === 'n' ? '\n' : c));
}

// Headless Chromium from the system, in a profile of its own that is removed afterwards. Every
// request the browser makes is recorded; the page itself (at pageUrl) is the only one allowed.
// extraArgs go on Chromium's command line.
export async function launchChromium({ extraArgs = [], pageUrl = PAGE_URL } = {}) {
  if (!existsSync(CHROMIUM)) throw new Error(`no Chromium at ${CHROMIUM} (apt-get install chromium, or set CHROMIUM)`);
  const profile = mkdtempSync(join(tmpdir(), 'haw-web-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...extraArgs,
    ],
  });
  const requests = [];
  context.on('request', (r) => requests.push(r.url()));
  context.on('websocket', (w) => requests.push(w.url()));
  return {
    context,
    // Requests other than the page's own file since the last call.
    foreignRequests() {
      const foreign = requests.filter((u) => u !== pageUrl);
      requests.length = 0;
      return foreign;
    },
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// languages: what navigator.languages says to the page (the browser's own when absent).
export async function openPage(context, viewport = { width: 1280, height: 900 }, url = PAGE_URL, { languages } = {}) {
  const page = await context.newPage();
  await page.setViewportSize(viewport);
  if (languages)
    await page.addInitScript((tags) => {
      Object.defineProperty(Navigator.prototype, 'languages', { get: () => tags, configurable: true });
      Object.defineProperty(Navigator.prototype, 'language', { get: () => tags[0], configurable: true });
    }, languages);
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === 'true');
  return { page, problems };
}

// Clicks a button and waits for the action to end; returns the state and the message.
export async function act(page, button) {
  await page.evaluate(() => delete document.body.dataset.state);
  await page.click(button);
  await page.waitForFunction(() => ['done', 'error'].includes(document.body.dataset.state), null, { timeout: 60000 });
  return page.evaluate(() => ({ state: document.body.dataset.state, message: document.getElementById('message').textContent }));
}

export async function fields(page) {
  return page.evaluate(() => {
    const v = (id) => document.getElementById(id).value;
    return { text: v('text'), note: v('note'), phrase: v('phrase'), phrase2: v('phrase2') };
  });
}

const run = promisify(execFile);

// haw with the phrase in a file, as scripts use it; returns stdout as bytes.
export async function haw(args, { phrase, input } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'haw-web-'));
  try {
    const full = [...args];
    if (phrase !== undefined) {
      writeFileSync(join(dir, 'phrase'), phrase + '\n');
      full.push('--phrase-file', join(dir, 'phrase'));
    }
    if (input !== undefined) {
      writeFileSync(join(dir, 'in'), input);
      full.push(join(dir, 'in'));
    }
    const { stdout } = await run(HAW, full, { encoding: 'buffer', maxBuffer: 1 << 30 });
    return stdout;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
