// The page in each language and on each screen, in headless Chromium from a file:// URL: the
// catalogues' texts, phrases typed in another Unicode form, one task at a time on a phone, results
// too large to lay out and large pastes, the space kept for the message, touch targets, and
// axe-core's WCAG 2.2 AA rules in each state. Any request besides the page itself, and any console
// error, fails a test.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, afterEach, before, describe, test } from 'node:test';
import { act, envelope, fields, launchChromium, messages, openPage, seal, sha256, strength, utf8, vector } from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
const SCREENS = {
  desktop: { width: 1280, height: 900 },
  phone: { width: 390, height: 844 },
};
const LANGS = {
  en: ['en-GB', 'en'],
  de: ['de-DE', 'de', 'en'],
};
// The page holds a result of more than this many characters outside its boxes.
const LARGE = 512 * 1024;

const fill = (template, ...args) => template.replace(/%([1-9])/g, (w, d) => args[Number(d) - 1] ?? w);

// A letter of about 600 KiB: lines of words with umlauts, one emoji a line.
function largeLetter() {
  const line = 'Grüße aus Köln, die Straße ist nass und der Himmel grau 🙂';
  const lines = [];
  for (let i = 0; lines.join('\n').length <= LARGE + 80 * 1024; ++i) lines.push(`${i + 1}. ${line}`);
  return lines.join('\n');
}

let browser;

before(async () => {
  browser = await launchChromium();
  await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
});
after(async () => {
  await browser?.close();
});

// axe-core's rules of WCAG 2.2 AA over the whole page as it stands.
async function axeViolations(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate((tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] }), WCAG);
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

for (const [lang, languages] of Object.entries(LANGS)) {
  for (const [screen, viewport] of Object.entries(SCREENS)) {
    describe(`${lang}, ${screen}`, () => {
      const T = messages.TEXTS[lang];
      const phone = screen === 'phone';
      let page;
      let problems;

      const fresh = async () => {
        if (page) await page.close();
        ({ page, problems } = await openPage(browser.context, viewport, undefined, { languages }));
      };
      // On a phone a task shows only its own controls.
      const task = async (which) => {
        if (phone) await page.click(which === 'open' ? '#mode-open' : '#mode-seal');
      };
      const scan = async (state) => assert.deepEqual(await axeViolations(page), [], `axe, ${state}`);

      before(fresh);
      after(async () => page?.close());
      afterEach(() => {
        assert.deepEqual(browser.foreignRequests(), [], 'the page made a request');
        assert.deepEqual(problems, [], 'the page reported errors');
      });

      test("speaks the reader's language from the editor's catalogues", async () => {
        await fresh();
        assert.equal(await page.getAttribute('html', 'lang'), lang);
        assert.equal(await page.title(), T.TITLE);
        const shown = await page.evaluate(() => ({
          phrase: document.querySelector('label[for=phrase]').textContent,
          text: document.querySelector('label[for=text]').textContent,
          note: document.querySelector('label[for=note]').textContent,
          open: document.getElementById('open').textContent,
          seal: document.getElementById('seal').textContent,
          copyName: document.getElementById('copy-note').getAttribute('aria-label'),
          notePlaceholder: document.getElementById('note').placeholder,
          recommended: document.querySelector('#cipher option[value="aes-256-gcm"]').textContent,
          warning: document.getElementById('scramble-warning').textContent,
        }));
        assert.deepEqual(shown, {
          phrase: T.PHRASE,
          text: T.TEXT,
          note: T.NOTE,
          open: T.OPEN,
          seal: T.SEAL,
          copyName: T.COPY_NOTE,
          notePlaceholder: T.NOTE_PLACEHOLDER,
          recommended: T.CIPHER_RECOMMENDED,
          warning: T.SCRAMBLE_WARNING,
        });
        // Every control keeps a name in this language.
        assert.equal(await page.getByRole('button', { name: T.OPEN, exact: true }).getAttribute('id'), 'open');
        assert.equal(await page.getByRole('textbox', { name: T.PHRASE, exact: true }).getAttribute('id'), 'phrase');
        await scan('at the start');

        // The editor's messages, the verdicts and haw's detail line, in this language.
        await task('seal');
        await page.fill('#text', ' ');
        assert.deepEqual(await act(page, '#seal'), { state: 'error', message: T.NO_TEXT_TO_ENCRYPT });
        await page.fill('#text', 'x');
        await page.fill('#phrase', 'one');
        await page.fill('#phrase2', 'two');
        assert.deepEqual(await act(page, '#seal'), { state: 'error', message: T.PHRASES_DIFFER });
        await page.fill('#phrase', 'pw');
        const verdict = strength.estimatePhraseStrength('pw');
        assert.equal(verdict.verdict, 'svWeak');
        const line = fill(T.strengthLine, T.svWeak, T.underASecond, '100');
        await page.waitForFunction((l) => document.getElementById('strength').textContent === l, line);
        assert.equal(await page.isHidden('#famous-lines'), true);
        // Three words of the user's own: the line on famous lines, in this language.
        await page.fill('#phrase', 'correct horse battery staple');
        await page.waitForFunction((f) => document.getElementById('famous-lines').textContent === f, T.famousLines);
        const rated = strength.ratePhrase('correct horse battery staple');
        assert.equal(rated.verdict, 'svFair');
        assert.equal(await page.textContent('#strength'), fill(T.strengthLine, T.svFair, fill(T.years, String(Math.round(rated.seconds / (365.25 * 86400)))), '100'));
        await scan('with a verdict');

        await task('open');
        await page.fill('#note', vector('fail-no-end-banner').note);
        assert.deepEqual(await act(page, '#open'), { state: 'error', message: T.nsBadHeader });
        assert.equal(await page.textContent('#detail'), fill(T.DETAIL, 'missing END banner'));
        await scan('after a refusal');
        await page.fill('#note', vector('doc-gcm').note);
        assert.deepEqual(await act(page, '#open'), { state: 'error', message: T.PROMPT_OPEN });
        assert.equal(await page.evaluate(() => document.activeElement.id), 'phrase');
      });

      test('opens a note whose phrase was sealed in another Unicode form; seals with the phrase as typed', async () => {
        await fresh();
        const composed = 'Zoë ate crème brûlée';
        const decomposed = composed.normalize('NFD');
        const plain = 'für die Formen';
        const note = await seal.sealNote(utf8(plain), utf8(decomposed), 100000, 'aes-256-gcm');
        await task('open');
        const progress = [];
        await page.exposeFunction('reportProgress', (words) => progress.push(words));
        await page.evaluate(() =>
          new MutationObserver(() => {
            const words = document.getElementById('progress').textContent;
            if (words) window.reportProgress(words);
          }).observe(document.getElementById('progress'), { childList: true, characterData: true, subtree: true }),
        );
        await page.fill('#note', note);
        await page.fill('#phrase', composed);
        assert.deepEqual(await act(page, '#open'), { state: 'done', message: '' });
        assert.equal((await fields(page)).text, plain);
        assert.ok(progress.includes(T.DERIVING_FORM), `no word of the second derivation: ${progress.join(' | ')}`);
        // A phrase wrong in every form is still wrong.
        await page.fill('#text', '');
        await page.fill('#phrase', 'Zoë ate crème brûlée!');
        assert.deepEqual(await act(page, '#open'), { state: 'error', message: T.nsWrongPhrase });

        // Sealed with the bytes as typed: only the typed form opens it without a second try.
        await task('seal');
        await page.fill('#text', plain);
        await page.fill('#phrase', decomposed);
        await page.fill('#phrase2', decomposed);
        assert.deepEqual(await act(page, '#seal'), { state: 'done', message: '' });
        const sealed = (await fields(page)).note;
        assert.equal((await seal.openNote(sealed, utf8(decomposed))).phraseForm, 'typed');
        assert.equal((await seal.openNote(sealed, utf8(composed))).phraseForm, 'NFD');
      });

      test(phone ? 'puts the task first: the note and Open, then Seal as the other mode' : 'shows both tasks side by side', async () => {
        await fresh();
        const visible = (ids) => Promise.all(ids.map((id) => page.isVisible('#' + id)));
        const sealing = ['phrase2', 'cipher', 'suggest', 'scramble', 'seal'];
        if (!phone) {
          assert.equal(await page.isVisible('.modes'), false);
          assert.deepEqual(await visible([...sealing, 'open', 'note', 'text']), Array(8).fill(true));
          return;
        }
        assert.equal(await page.evaluate(() => document.body.dataset.mode), 'open');
        assert.deepEqual(await visible(sealing), Array(sealing.length).fill(false), 'sealing controls shown while opening');
        assert.deepEqual(await visible(['phrase', 'note', 'open', 'text', 'copy-text', 'save-text']), Array(6).fill(true));
        const box = async (id) => page.locator('#' + id).boundingBox();
        const [noteBox, openBox, textBox] = [await box('note'), await box('open'), await box('text')];
        assert.ok(openBox.y + openBox.height <= viewport.height, `Open is below the first screen (${openBox.y + openBox.height})`);
        assert.ok(noteBox.y < textBox.y, 'the note box comes after the text box');
        await scan('opening on a phone');

        // Enter in the phrase box opens, as the task says.
        const v = vector('doc-chacha');
        await page.fill('#note', v.note);
        await page.fill('#phrase', v.fields.phrase);
        await page.evaluate(() => delete document.body.dataset.state);
        await page.press('#phrase', 'Enter');
        await page.waitForFunction(() => document.body.dataset.state === 'done');
        assert.equal(sha256(utf8((await fields(page)).text)), v.fields.sha256);

        // The keyboard goes the way the eye does, in both modes.
        for (const mode of ['open', 'seal']) {
          await page.click(`#mode-${mode}`);
          assert.equal(await page.getAttribute(`#mode-${mode}`, 'aria-pressed'), 'true');
          const expected = await page.evaluate(() =>
            [...document.querySelectorAll('main button, main input, main select, main textarea')]
              .filter((e) => e.offsetParent !== null && !e.disabled)
              .map((e) => ({ id: e.id, box: e.getBoundingClientRect() }))
              .sort((a, b) => a.box.top + window.scrollY - (b.box.top + window.scrollY) || a.box.left - b.box.left)
              .map((e) => e.id)
              .filter((id) => id),
          );
          await page.focus('#mode-open');
          const order = ['mode-open'];
          for (let i = 1; i < expected.length; ++i) {
            await page.keyboard.press('Tab');
            order.push(await page.evaluate(() => document.activeElement.id));
          }
          assert.deepEqual(order, expected, mode);
        }
        assert.deepEqual(await visible(sealing), Array(sealing.length).fill(true), 'sealing controls hidden while sealing');
        assert.equal(await page.isVisible('#open'), false);
        assert.ok((await box('text')).y < (await box('note')).y, 'the text box comes after the note box');
        await scan('sealing on a phone');
        // The contract stays: every id is there in both modes.
        for (const id of ['text', 'note', 'phrase', 'phrase2', 'cipher', 'scramble', 'open', 'seal', 'message', 'strength', 'suggest', 'file', 'save-note', 'save-text', 'version'])
          assert.equal(await page.locator('#' + id).count(), 1, id);
      });

      // Where the Open button stands in the document, at every frame while actions run.
      const watchOpen = () =>
        page.evaluate(() => {
          window.openBoxes = new Set();
          window.scrolls = new Set();
          const sample = () => {
            const r = document.getElementById('open').getBoundingClientRect();
            window.openBoxes.add([r.x + scrollX, r.y + scrollY, r.width, r.height].map(Math.round).join(' '));
            window.scrolls.add(Math.round(scrollY));
            window.watching = requestAnimationFrame(sample);
          };
          sample();
        });

      test('keeps the space of the message and the progress: Open does not move between actions', async () => {
        await fresh();
        await task('open');
        const notUtf8 = await seal.sealNote(new Uint8Array([0x48, 0x69, 0xff]), new Uint8Array(0), 0, 'chacha20-poly1305');
        const gcm = vector('doc-gcm');
        // note, phrase, the message, with a detail
        const actions = [
          [vector('fail-no-end-banner').note, '', T.nsBadHeader, true],
          [vector('doc-scrambled').note, '', '', false],
          [gcm.note, 'not it', T.nsWrongPhrase, false],
          [notUtf8, '', messages.errorBoxText(T.NOT_UTF8), false],
          [vector('doc-chacha').note, vector('doc-chacha').fields.phrase, '', false],
        ];
        await page.locator('#open').scrollIntoViewIfNeeded();
        await watchOpen();
        for (const [note, phrase, expected, withDetail] of actions) {
          await page.fill('#text', '');
          await page.fill('#note', note);
          await page.fill('#phrase', phrase);
          assert.equal((await act(page, '#open')).message, expected);
          assert.equal(await page.isVisible('#detail'), withDetail);
          if (expected === messages.errorBoxText(T.NOT_UTF8)) await scan('with the opened bytes to save');
        }
        await page.waitForTimeout(100);
        const [boxes, scrolls] = await page.evaluate(() => {
          cancelAnimationFrame(window.watching);
          return [[...window.openBoxes], [...window.scrolls]];
        });
        assert.equal(boxes.length, 1, `Open stood at ${boxes.join(' | ')}`);
        // At desktop widths the page does not scroll to the message either.
        if (!phone) assert.equal(scrolls.length, 1, `the page scrolled: ${scrolls.join(', ')}`);
      });

      // The longest task is printed, not judged: timings belong to web/bench on a shared machine.
      test('takes a paste of 10 MiB through the clipboard as it takes a large result: held, not laid out', async (t) => {
        await fresh();
        const box = phone ? 'note' : 'text';
        const size = 10 * 1024 * 1024;
        // Characters, and line breaks, which Copy gives as CR LF.
        const [characters, breaks] = await page.evaluate(async (n) => {
          const line = 'Grüße aus Köln, die Straße ist nass 0123456789 abcdefghijklmnopqrstuvwxyz\n';
          const pasted = line.repeat(Math.ceil(n / line.length)).slice(0, n);
          await navigator.clipboard.writeText(pasted);
          return [pasted.length, pasted.split('\n').length - 1];
        }, size);
        await page.focus('#' + box);
        await page.evaluate(() => {
          window.longTasks = [];
          new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration))).observe({ type: 'longtask' });
        });
        await page.keyboard.press('Control+V');
        await page.waitForFunction((b) => !document.getElementById(`${b}-large`).hidden, box, { timeout: 60000 });
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 300))));
        const longest = Math.max(0, ...(await page.evaluate(() => window.longTasks)));
        t.diagnostic(`longest task of the paste: ${Math.round(longest)} ms`);
        assert.deepEqual([await page.inputValue('#' + box), await page.isHidden('#' + box)], ['', true], 'the paste was laid out');
        assert.equal(await page.evaluate((b) => document.activeElement === document.querySelector(`#${b}-large .large-head`), box), true);
        // All of it is there: Copy takes it whole.
        await page.evaluate(() => navigator.clipboard.writeText(''));
        await page.click(`#copy-${box}`);
        await page.waitForFunction(() => navigator.clipboard.readText().then((c) => c !== ''));
        assert.equal(await page.evaluate(() => navigator.clipboard.readText().then((c) => c.length)), characters + breaks);
      });

      test('shows the hint of the empty note box whole, and suggested words whole', async () => {
        await fresh();
        const overflow = (id) => page.evaluate((i) => document.getElementById(i).scrollWidth - document.getElementById(i).clientWidth, id);
        for (const which of ['open', 'seal']) {
          await task(which);
          assert.ok((await overflow('note')) <= 0, `the note box's hint is cut off by ${await overflow('note')} px`);
        }
        await task('seal');
        await page.click('#suggest');
        const drawn = (await page.inputValue('#phrase')).split(' ');
        const shown = await page.evaluate(() => {
          const card = document.querySelector('.settings').getBoundingClientRect();
          return [...document.querySelectorAll('#suggested .word')].map((w) => {
            const r = w.getBoundingClientRect();
            return { word: w.textContent, inside: r.left >= card.left && r.right <= card.right && r.width > 0 };
          });
        });
        assert.deepEqual(shown, drawn.map((word) => ({ word, inside: true })));
        await scan('with suggested words');
        // Changed, the phrase is the user's own: no words, and the line on famous lines.
        await page.fill('#phrase', (await page.inputValue('#phrase')) + 's');
        await page.waitForFunction(() => document.getElementById('suggested').hidden && !document.getElementById('famous-lines').hidden);
      });

      if (phone)
        test('makes every touch target at least 44 × 44 px, and no field smaller than 16 px text', async (t) => {
          await fresh();
          const targets = () =>
            page.evaluate(() =>
              // A check box is touched by its row, the file chooser by itself or its label; the
              // label of a text field only stands above the field.
              [...document.querySelectorAll('main button, main input, main select, main textarea, main label.check, main label[for=file]')]
                .filter((e) => e.getClientRects().length > 0 && !(e.tagName === 'INPUT' && e.closest('label')))
                .map((e) => {
                  const r = e.getBoundingClientRect();
                  const name = e.id || (e.tagName === 'LABEL' ? `label:${e.querySelector('input')?.id ?? e.htmlFor}` : e.className);
                  return { name, width: Math.round(r.width), height: Math.round(r.height), font: parseFloat(getComputedStyle(e).fontSize), field: e.matches('input[type=text], input[type=password], select, textarea') };
                }),
            );
          const seen = new Map();
          const notUtf8 = await seal.sealNote(new Uint8Array([0xff]), new Uint8Array(0), 0, 'chacha20-poly1305');
          for (const which of ['open', 'seal']) {
            await task(which);
            if (which === 'open') {
              await page.fill('#note', notUtf8);
              await act(page, '#open');
            } else {
              await page.evaluate((t) => {
                const box = document.getElementById('text');
                box.value = t;
                box.dispatchEvent(new Event('input', { bubbles: true }));
              }, largeLetter());
            }
            for (const target of await targets()) seen.set(target.name, target);
          }
          assert.ok(seen.has('save-opened') && seen.has('quiet empty') && seen.has('label:scramble'), [...seen.keys()].join());
          t.diagnostic([...seen.values()].map((x) => `${x.name} ${x.width}×${x.height}`).join(', '));
          for (const x of seen.values()) {
            assert.ok(x.width >= 44 && x.height >= 44, `${x.name} is ${x.width} × ${x.height} px`);
            if (x.field) assert.ok(x.font >= 16, `${x.name} has ${x.font} px text: iOS zooms in on it`);
          }
          await scan('with a held text and the opened bytes to save');
        });

      test('shows a result too large to lay out by its size and first lines, with Copy and Save for all of it', async () => {
        await fresh();
        const letter = largeLetter();
        const phrase = 'large letters';
        await task('seal');
        await page.evaluate((t) => {
          const box = document.getElementById('text');
          box.value = t;
          box.dispatchEvent(new Event('input', { bubbles: true }));
        }, letter);
        // A paste this large is held at once, not laid out again and again.
        assert.deepEqual([await page.isHidden('#text'), await page.isVisible('#text-large')], [true, true]);
        const textBytes = Buffer.byteLength(letter);
        const size = (bytes) => fill(T.MEGABYTES, (bytes / 1e6).toLocaleString(lang, { maximumFractionDigits: 1 }));
        assert.equal(await page.textContent('#text-large .large-what'), fill(T.LARGE_TEXT, size(textBytes)));
        await page.fill('#phrase', phrase);
        await page.fill('#phrase2', phrase);
        await page.selectOption('#cipher', 'chacha20-poly1305');
        const words = [];
        await page.exposeFunction('reportWords', (w) => words.push(w));
        await page.evaluate(() =>
          new MutationObserver(() => window.reportWords(document.getElementById('progress').textContent)).observe(document.getElementById('progress'), {
            childList: true,
          }),
        );
        assert.deepEqual(await act(page, '#seal'), { state: 'done', message: '' });
        assert.deepEqual(
          words.filter((w) => w),
          [T.DERIVING, T.ENCRYPTING, T.SHOWING],
        );
        assert.equal(await page.textContent('#progress'), '', 'the progress words stay');
        assert.deepEqual([await page.isHidden('#note'), await page.isVisible('#note-large')], [true, true]);
        const head = await page.textContent('#note-large .large-head');
        assert.equal(head.split('\n')[0], envelope.bannerLine(envelope.START_KIND));
        assert.equal(head.split('\n').length, 12);
        assert.equal(await page.evaluate(() => document.activeElement.className), 'large-head mono');
        await scan('with large results');

        // Copy and Save take the whole note.
        await page.click('#copy-note');
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        assert.ok(copied.length > LARGE);
        assert.equal(await page.textContent('#note-large .large-what'), fill(T.LARGE_NOTE, size(copied.length)));
        const opened = await seal.openNote(copied, utf8(phrase));
        assert.equal(Buffer.from(opened.plain).toString('utf8'), letter.replace(/\n/g, '\r\n'));
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-note')]);
        assert.equal(readFileSync(await download.path()).subarray(3).toString('latin1'), copied);

        // Opening it back fills the text the same way.
        await page.click('#text-large .empty');
        assert.deepEqual([await page.isVisible('#text'), await page.isHidden('#text-large'), (await fields(page)).text], [true, true, '']);
        await task('open');
        await page.fill('#phrase', phrase);
        assert.deepEqual(await act(page, '#open'), { state: 'done', message: '' });
        assert.equal(await page.isVisible('#text-large'), true);
        assert.equal(await page.textContent('#text-large .large-what'), fill(T.LARGE_TEXT, size(textBytes + (letter.match(/\n/g) ?? []).length)));
        assert.equal((await page.textContent('#text-large .large-head')).split('\n')[0], letter.split('\n')[0]);
        await page.click('#copy-text');
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), letter.replace(/\n/g, '\r\n'));
        // Emptied, the box takes typing again.
        await page.click('#note-large .empty');
        assert.deepEqual([await page.isVisible('#note'), (await fields(page)).note], [true, '']);
      });
    });
  }
}
