// Side by side, in one run: the page in headless Chromium, the same note modules in Node, and
// haw, on the same notes and texts. A benchmark, not a test: it prints figures and judges nothing.
// The 10 MiB rows also print the longest stretch the page did not answer (the longest task the
// browser reports, and the longest gap between two turns of a message loop).
//
//   HAW_BINARY=build/default/src/cli/haw node web/bench/bench.mjs   (after scripts/web)
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { cpus, tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { CHROMIUM, HAW, ciphers, launchChromium, openPage, seal, utf8 } from '../test/support.mjs';

const RUNS = Number(process.env.HAW_BENCH_RUNS ?? 5);
const LARGE_RUNS = Number(process.env.HAW_BENCH_LARGE_RUNS ?? 3);
const MIB = 1 << 20;
const PHRASE = 'correct horse battery staple';

if (!HAW) throw new Error('set HAW_BINARY to the haw to compare with');

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(0).padStart(6)} ms`;

// A text of exactly 1 MiB, lines of words as a letter has them.
function mebibyteText() {
  const words = 'the quick brown fox jumps over the lazy dog while five boxing wizards jump quickly'.split(' ');
  let text = '';
  for (let i = 0; text.length < MIB; ++i) text += words[(i * 7) % words.length] + ((i + 1) % 12 === 0 ? '\n' : ' ');
  return text.slice(0, MIB);
}

const dir = mkdtempSync(join(tmpdir(), 'haw-web-bench-'));
const file = (name, data) => {
  const path = join(dir, name);
  writeFileSync(path, data);
  return path;
};
const phraseFile = file('phrase', PHRASE + '\n');

function timeHaw(args, runs = RUNS) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const t0 = performance.now();
    const r = spawnSync(HAW, args, { stdio: ['ignore', 'ignore', 'inherit'] });
    times.push(performance.now() - t0);
    if (r.status !== 0) throw new Error(`haw ${args.join(' ')} failed`);
  }
  return median(times);
}

async function timeNode(fn) {
  const times = [];
  for (let i = 0; i <= RUNS; ++i) {
    const t0 = performance.now();
    await fn();
    if (i > 0) times.push(performance.now() - t0);
  }
  return median(times);
}

// From the click to the page saying it is done (its own work), and to the first frame after
// that (the result drawn); the first run warms up.
async function timePage(page, button, prepare = async () => {}) {
  const work = [];
  const shown = [];
  for (let i = 0; i <= RUNS; ++i) {
    await prepare();
    const r = await page.evaluate(
      (button) =>
        new Promise((resolve) => {
          const t0 = performance.now();
          const watch = new MutationObserver(() => {
            const state = document.body.dataset.state;
            if (state !== 'done' && state !== 'error') return;
            watch.disconnect();
            const done = performance.now() - t0;
            requestAnimationFrame(() => setTimeout(() => resolve({ done, shown: performance.now() - t0, state })));
          });
          watch.observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
          document.getElementById(button).click();
        }),
      button,
    );
    if (r.state !== 'done') throw new Error(`the page failed to ${button}`);
    if (i > 0) {
      work.push(r.done);
      shown.push(r.shown);
    }
  }
  return { work: median(work), shown: median(shown) };
}

// From the click to the first frame after the page says it is done, with the longest task the
// browser reports and the longest gap between two turns of a message loop meanwhile.
async function timePainted(page, button, prepare) {
  const runs = [];
  for (let i = 0; i < LARGE_RUNS; ++i) {
    await prepare();
    const r = await page.evaluate(
      (button) =>
        new Promise((resolve) => {
          let longestTask = 0;
          const tasks = new PerformanceObserver((list) => {
            for (const e of list.getEntries()) longestTask = Math.max(longestTask, e.duration);
          });
          tasks.observe({ type: 'longtask' });
          let longestGap = 0;
          let last = performance.now();
          let beating = true;
          const channel = new MessageChannel();
          channel.port1.onmessage = () => {
            const now = performance.now();
            longestGap = Math.max(longestGap, now - last);
            last = now;
            if (beating) setTimeout(() => channel.port2.postMessage(0), 0);
          };
          channel.port2.postMessage(0);
          const t0 = performance.now();
          const watch = new MutationObserver(() => {
            const state = document.body.dataset.state;
            if (state !== 'done' && state !== 'error') return;
            watch.disconnect();
            requestAnimationFrame(() =>
              setTimeout(() => {
                const painted = performance.now() - t0;
                beating = false;
                // Long tasks are reported after they end.
                setTimeout(() => {
                  tasks.disconnect();
                  resolve({ painted, longestTask, longestGap, state });
                }, 50);
              }),
            );
          });
          watch.observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
          document.getElementById(button).click();
        }),
      button,
    );
    if (r.state !== 'done') throw new Error(`the page failed to ${button}`);
    runs.push(r);
  }
  return { painted: median(runs.map((r) => r.painted)), longestTask: median(runs.map((r) => r.longestTask)), longestGap: median(runs.map((r) => r.longestGap)) };
}

// Web Crypto's PBKDF2 alone, in the page.
async function pagePbkdf2(page) {
  return page.evaluate(async (iterations) => {
    const times = [];
    for (let i = 0; i < 3; ++i) {
      const t0 = performance.now();
      const base = await crypto.subtle.importKey('raw', new TextEncoder().encode('phrase'), 'PBKDF2', false, ['deriveBits']);
      await crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: new Uint8Array(16), iterations }, base, 256);
      times.push(performance.now() - t0);
    }
    return times.sort((a, b) => a - b)[1];
  }, 600000);
}

const browser = await launchChromium();
try {
  const { page } = await openPage(browser.context);
  const chromiumVersion = browser.context.browser()?.version() ?? execFileSync(CHROMIUM, ['--version']).toString().trim();
  console.log(`Runs: median of ${RUNS} after one to warm up. Chromium ${chromiumVersion}, Node ${process.version}, ${execFileSync(HAW, ['--version']).toString().trim()}`);
  console.log(`Machine: ${cpus()[0]?.model ?? 'unknown'}, ${cpus().length} cores`);

  // Opening: one note from haw, as it would arrive.
  const note = execFileSync(HAW, ['seal', '--phrase-file', phraseFile], { input: 'Meet me at the old mill at six.\r\n' }).toString('latin1');
  const noteFile = file('note', note);
  await page.fill('#note', note);
  // The phrase fields are cleared after each action.
  const openTime = await timePage(page, 'open', () => page.fill('#phrase', PHRASE));
  console.log('\nOpen a phrase note (aes-256-gcm, PBKDF2-HMAC-SHA256, 600000 iterations)');
  console.log(`  page in Chromium, click to done             ${ms(openTime.work)}`);
  console.log(`  page in Chromium, click to text drawn       ${ms(openTime.shown)}`);
  console.log(`  Web Crypto PBKDF2 alone, in the page        ${ms(await pagePbkdf2(page))}`);
  console.log(`  note modules in Node (Node's Web Crypto)    ${ms(await timeNode(() => seal.openNote(note, utf8(PHRASE))))}`);
  console.log(`  haw open, whole process                     ${ms(timeHaw(['open', '--phrase-file', phraseFile, noteFile]))}`);

  // Sealing 1 MiB without a phrase: the cipher, Base64 and the page's text boxes, no key derivation.
  const text = mebibyteText();
  const textFile = file('text', text.replace(/\n/g, '\r\n'));
  // Put in directly: typing a mebibyte through the driver would take minutes.
  await page.evaluate((t) => {
    document.getElementById('text').value = t;
  }, text);
  await page.setChecked('#scramble', true);
  console.log('\nSeal 1 MiB of text without a phrase (no key derivation)');
  console.log('                       page in Chromium          module');
  console.log('  cipher               done     note drawn        in Node    haw seal');
  for (const cipher of ciphers.CIPHERS) {
    await page.selectOption('#cipher', cipher.id);
    const inPage = await timePage(page, 'seal');
    const plain = utf8(text.replace(/\n/g, '\r\n'));
    const inNode = await timeNode(() => seal.sealNote(plain, new Uint8Array(0), 0, cipher.id));
    const inHaw = timeHaw(['seal', '--scramble', '--cipher', cipher.id, textFile]);
    console.log(`  ${cipher.id.padEnd(19)}${ms(inPage.work)}  ${ms(inPage.shown)}      ${ms(inNode)}   ${ms(inHaw)}`);
  }

  // What a text box costs: a 1 MiB note put into one and laid out. The page holds a result of
  // more than 512 Ki characters outside its boxes; this is what that saves.
  const mebibyteNote = await seal.sealNote(utf8(text.replace(/\n/g, '\r\n')), new Uint8Array(0), 0, 'aes-256-gcm');
  const shown = await page.evaluate((value) => {
    const box = document.createElement('textarea');
    box.className = 'mono';
    box.wrap = 'off';
    document.querySelector('main').append(box);
    const times = [];
    for (let i = 0; i < 3; ++i) {
      box.value = '';
      void box.scrollHeight;
      const t0 = performance.now();
      box.value = value;
      void box.scrollHeight; // forces the layout of the new text
      times.push(performance.now() - t0);
    }
    box.remove();
    return { ms: times.sort((a, b) => a - b)[1], chars: value.length };
  }, mebibyteNote);
  console.log(`  a note of ${(shown.chars / 1e6).toFixed(2)} M characters put into a text box and laid out ${ms(shown.ms)}`);

  // 10 MiB with a phrase, as a user seals a large file and its recipient opens it: from the click
  // to the result painted, with the longest frozen stretch on the way.
  const large = text.repeat(10);
  const largeFile = file('large', large.replace(/\n/g, '\r\n'));
  const largeNote = execFileSync(HAW, ['seal', '--phrase-file', phraseFile, largeFile], { maxBuffer: 1 << 30 }).toString('latin1');
  const largeNoteFile = file('large-note', largeNote);
  const hawSeal = timeHaw(['seal', '--phrase-file', phraseFile, largeFile], LARGE_RUNS);
  const hawOpen = timeHaw(['open', '--phrase-file', phraseFile, largeNoteFile], LARGE_RUNS);
  await page.setChecked('#scramble', false);
  await page.selectOption('#cipher', 'aes-256-gcm');
  const setPhrases = async () => {
    await page.fill('#phrase', PHRASE);
    await page.fill('#phrase2', PHRASE);
  };
  const sealLarge = await timePainted(page, 'seal', async () => {
    await page.evaluate((t) => {
      const box = document.getElementById('text');
      box.value = t;
      box.dispatchEvent(new Event('input', { bubbles: true }));
    }, large);
    await setPhrases();
  });
  const openLarge = await timePainted(page, 'open', async () => {
    await page.evaluate((n) => {
      const text = document.getElementById('text');
      text.value = '';
      text.dispatchEvent(new Event('input', { bubbles: true }));
      const box = document.getElementById('note');
      box.value = n;
      box.dispatchEvent(new Event('input', { bubbles: true }));
    }, largeNote);
    await setPhrases();
  });
  console.log(`\n10 MiB of text with a phrase (aes-256-gcm, 600000 iterations), median of ${LARGE_RUNS}`);
  console.log('                 page: click to painted   longest task   longest gap     haw     page / haw');
  for (const [name, p, h] of [
    ['seal', sealLarge, hawSeal],
    ['open', openLarge, hawOpen],
  ])
    console.log(`  ${name.padEnd(16)}${ms(p.painted)}            ${ms(p.longestTask)}    ${ms(p.longestGap)}   ${ms(h)}   ${(p.painted / h).toFixed(1).padStart(6)} x`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
