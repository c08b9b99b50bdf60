// The built page in headless Chromium, opened from a file:// URL, as a user would use it; and
// notes passed both ways between the page and haw. Any request besides the page itself fails.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';
import { HAW, PAGE_FILE, ROOT, act, ciphers, envelope, fields, haw, launchChromium, messages, openPage, reader, seal, sha256, strength, utf8, vector, words, writtenIterations } from './support.mjs';

const NOTE_ITERATIONS = writtenIterations();
const CONTROLS = [
  'phrase',
  'phrase2',
  'cipher',
  'suggest',
  'show-phrase',
  'scramble',
  'file',
  'copy-text',
  'save-text',
  'text',
  'seal',
  'copy-note',
  'save-note',
  'note',
  'open',
];
const SAMPLE = 'Grüße aus Köln\n— 15 °C und Sonne 🙂\n\nzweiter Absatz, letzte Zeile';

let browser;
let page;
let problems;

// haw is built by the caller (HAW_BINARY); without it the exchange is skipped, except on CI.
const hawSkip = HAW ? false : process.env.CI ? false : 'HAW_BINARY is not set';

async function fresh() {
  if (page) await page.close();
  ({ page, problems } = await openPage(browser.context));
}

async function setFields(values) {
  const { text = '', note = '', phrase = '', phrase2 = '', scramble = false, cipher = 'aes-256-gcm' } = values;
  await page.fill('#text', text);
  await page.fill('#note', note);
  await page.fill('#phrase', phrase);
  await page.setChecked('#scramble', scramble);
  if (!scramble) await page.fill('#phrase2', phrase2);
  await page.selectOption('#cipher', cipher);
}

async function sealInPage(text, { phrase = '', cipher = 'aes-256-gcm' } = {}) {
  await setFields({ text, phrase, phrase2: phrase, scramble: !phrase, cipher });
  const outcome = await act(page, '#seal');
  assert.deepEqual(outcome, { state: 'done', message: '' });
  return (await fields(page)).note;
}

async function openInPage(note, phrase = '') {
  await setFields({ note, phrase });
  const outcome = await act(page, '#open');
  assert.deepEqual(outcome, { state: 'done', message: '' });
  const after = await fields(page);
  assert.deepEqual([after.phrase, after.phrase2], ['', ''], 'the phrase fields are cleared');
  return after.text;
}

// A text box reports its line breaks as LF, whatever was put in.
const asShown = (text) => text.replace(/\r\n|\r/g, '\n');

describe('the page in Chromium', () => {
  before(async () => {
    browser = await launchChromium();
    await fresh();
  });
  after(async () => {
    await browser?.close();
  });
  afterEach(() => {
    assert.deepEqual(browser.foreignRequests(), [], 'the page made a request');
    assert.deepEqual(problems, [], 'the page reported errors');
  });

  test('loads from a file under a policy that forbids every request, and says so', async () => {
    const csp = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
    const rules = Object.fromEntries(csp.split(/\s*;\s*/).map((r) => [r.split(' ')[0], r.split(' ').slice(1)]));
    assert.deepEqual(rules['default-src'], ["'none'"]);
    for (const kind of ['script-src', 'style-src']) assert.match(rules[kind].join(' '), /^'sha256-[A-Za-z0-9+/]{43}='$/, kind);
    for (const kind of ['connect-src', 'frame-src', 'font-src', 'worker-src', 'media-src', 'object-src']) assert.equal(rules[kind], undefined, kind);
    // The policy is in force: a connection is refused before any request leaves.
    const refused = await page.evaluate(
      () =>
        new Promise((resolve) => {
          document.addEventListener('securitypolicyviolation', (e) => resolve(e.effectiveDirective), { once: true });
          fetch('http://127.0.0.1:9/').catch(() => {});
        }),
    );
    assert.equal(refused, 'connect-src');
    problems.length = 0; // Chromium reports the refusal on the console
    assert.match(await page.textContent('.offline'), /works offline and sends nothing/);
    const external = await page.evaluate(() =>
      [...document.querySelectorAll('[src], [href]')].map((e) => e.getAttribute('src') ?? e.getAttribute('href')).filter((u) => !u.startsWith('data:')),
    );
    assert.deepEqual(external, []);
    const options = await page.$$eval('#cipher option', (o) => o.map((x) => [x.value, x.selected]));
    assert.deepEqual(options, ciphers.CIPHERS.map((c, i) => [c.id, i === 0]));
  });

  test('every control has a name a screen reader can read', async () => {
    const controls = [
      ['textbox', 'Phrase', 'phrase'],
      ['textbox', 'Phrase again, to seal', 'phrase2'],
      ['combobox', 'Cipher, to seal', 'cipher'],
      ['checkbox', 'Show phrase', 'show-phrase'],
      ['checkbox', 'Scramble without a phrase', 'scramble'],
      ['button', 'Suggest a phrase', 'suggest'],
      ['button', 'Open a file', 'file'],
      ['button', 'Copy the text', 'copy-text'],
      ['button', 'Save the text', 'save-text'],
      ['textbox', 'Text', 'text'],
      ['button', 'Seal into a note', 'seal'],
      ['button', 'Copy the note', 'copy-note'],
      ['button', 'Save the note', 'save-note'],
      ['textbox', 'Note', 'note'],
      ['button', 'Open the note', 'open'],
    ];
    assert.deepEqual(controls.map((c) => c[2]).sort(), [...CONTROLS].sort());
    for (const [role, name, id] of controls) assert.equal(await page.getByRole(role, { name, exact: true }).getAttribute('id'), id, name);
    assert.equal(await page.getAttribute('#message', 'role'), 'alert');
    // The verdict with its second line, and the drop hint, are read with the box they belong to.
    assert.equal(await page.getAttribute('#phrase', 'aria-describedby'), 'strength famous-lines');
    assert.equal(await page.getAttribute('#file', 'aria-describedby'), 'file-hint');
  });

  test('opens the documented notes of each cipher and a scrambled one', async () => {
    for (const name of ['doc-gcm', 'doc-cbc', 'doc-chacha', 'doc-scrambled']) {
      const v = vector(name);
      const text = await openInPage(v.note, v.fields.phrase);
      assert.equal(sha256(utf8(text)), v.fields.sha256, name);
    }
  });

  test('seals with each cipher and opens the note again; the phrase fields are cleared', async () => {
    for (const cipher of ciphers.CIPHERS) {
      for (const phrase of ['correct horse', '']) {
        const note = await sealInPage(SAMPLE, { phrase, cipher: cipher.id });
        const { phrase: left, phrase2: left2 } = await fields(page);
        assert.deepEqual([left, left2], ['', '']);
        const header = note.split('\n')[1];
        const kdf = phrase ? `pbkdf2-sha256/${NOTE_ITERATIONS}/${cipher.keyBytes * 8}` : 'none/0/0';
        assert.equal(header, `HAW/2/${cipher.id}/${kdf}`);
        // Sealed as the editor seals: UTF-8 with CR LF line breaks.
        const opened = await seal.openNote(note, utf8(phrase));
        assert.equal(Buffer.from(opened.plain).toString('utf8'), SAMPLE.replace(/\n/g, '\r\n'));
        assert.equal(await openInPage(note, phrase), SAMPLE);
      }
    }
  });

  test("refuses and fails with the editor's messages, reading the note before asking for a phrase", async () => {
    const notUtf8 = await seal.sealNote(new Uint8Array([0x48, 0x69, 0xff, 0xfe]), new Uint8Array(0), 0, 'chacha20-poly1305');
    const gcm = vector('doc-gcm');
    const cases = [
      ['seal: blank text', '#seal', { text: ' \n\t ', phrase: 'p', phrase2: 'p' }, messages.NO_TEXT_TO_ENCRYPT],
      ['seal: no phrase', '#seal', { text: 'hello' }, messages.PHRASE_REQUIRED],
      ['seal: phrases differ', '#seal', { text: 'hello', phrase: 'one', phrase2: 'two' }, messages.PHRASES_DIFFER],
      ['open: blank note', '#open', { note: '\n  \n', phrase: 'p' }, messages.NO_TEXT_TO_DECRYPT],
      ['open: plain text', '#open', { note: 'Dear Ann, see you.' }, messages.STATUS_MESSAGES.nsNotArmoured],
      ['open: bad header, no phrase asked', '#open', { note: vector('fail-iterations-below-range').note }, messages.STATUS_MESSAGES.nsBadHeader],
      ['open: newer version', '#open', { note: vector('fail-version3').note }, messages.STATUS_MESSAGES.nsNewerVersion],
      ['open: damaged body', '#open', { note: vector('fail-body-not-base64').note }, messages.STATUS_MESSAGES.nsDamaged],
      ['open: CBC body shorter than a block', '#open', { note: vector('open-cbc-body-40-bytes').note }, messages.STATUS_MESSAGES.nsDamaged],
      ['open: wrong phrase', '#open', { note: gcm.note, phrase: gcm.fields.phrase + '!' }, messages.STATUS_MESSAGES.nsWrongPhrase],
      ['open: altered note', '#open', { note: vector('open-changed-body').note }, messages.STATUS_MESSAGES.nsWrongPhrase],
      ['open: phrase note without a phrase', '#open', { note: gcm.note }, messages.PROMPT_OPEN],
      ['open: not UTF-8', '#open', { note: notUtf8 }, 'The decrypted text is not valid UTF-8.'],
    ];
    for (const [name, button, values, expected] of cases) {
      await setFields(values);
      const before = await fields(page);
      assert.deepEqual(await act(page, button), { state: 'error', message: expected }, name);
      const after = await fields(page);
      assert.deepEqual([after.text, after.note], [before.text, before.note], `${name}: a field changed`);
      assert.deepEqual([after.phrase, after.phrase2], ['', ''], `${name}: the phrase fields are cleared`);
    }
    // A success clears the last message.
    await openInPage(vector('doc-scrambled').note);
  });

  test('asks before sealing a note again, and does nothing when told not to', async () => {
    const first = await sealInPage('the plans');
    for (const accept of [false, true]) {
      await setFields({ text: first, scramble: true });
      const asked = [];
      page.once('dialog', (d) => {
        asked.push(d.message());
        void (accept ? d.accept() : d.dismiss());
      });
      assert.deepEqual(await act(page, '#seal'), { state: 'done', message: '' });
      assert.deepEqual(asked, [messages.ALREADY_ENCRYPTED]);
      const { note } = await fields(page);
      if (accept) assert.equal(await openInPage(note), asShown(first));
      else assert.equal(note, '');
    }
  });

  test('opens a note inside an e-mail, quoted or not', async () => {
    const note = vector('doc-chacha');
    const lines = note.note.split('\r\n').slice(0, -1);
    const mails = [
      ['around', `Hi Bob,\r\n\r\nhere it is:\r\n\r\n${note.note}\r\nRegards,\r\nAlice\r\n`],
      ['quoted', 'On Monday, Alice wrote:\n> Hi Bob,\n>\n' + lines.map((l) => `> ${l}\n`).join('') + '>\n> Alice\n\nThanks!\n'],
      ['quoted twice', 'Bob wrote:\n' + lines.map((l) => `>> ${l}\n`).join('') + '\n-- \nBob\n'],
    ];
    for (const [name, mail] of mails) assert.equal(sha256(utf8(await openInPage(mail, note.fields.phrase))), note.fields.sha256, name);
  });

  test('shows that it is busy while it works', async () => {
    const v = vector('doc-gcm');
    await setFields({ note: v.note, phrase: v.fields.phrase });
    const during = await page.evaluate(() => {
      document.getElementById('open').click();
      return [document.body.dataset.state, document.getElementById('open').disabled, document.getElementById('seal').disabled];
    });
    assert.deepEqual(during, ['busy', true, true]);
    await page.waitForFunction(() => document.body.dataset.state !== 'busy');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'done');
    assert.equal(await page.isEnabled('#open'), true);
  });

  test('copies either field with CR LF line breaks', async () => {
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await setFields({ text: 'one\ntwo', note: 'three\nfour' });
    for (const [button, expected] of [
      ['#copy-text', 'one\r\ntwo'],
      ['#copy-note', 'three\r\nfour'],
    ]) {
      await page.click(button);
      await page.waitForFunction((b) => document.querySelector(b).textContent === 'Copied', button);
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected);
    }
  });

  test('fits a phone screen and works by keyboard alone', async () => {
    await page.close();
    ({ page, problems } = await openPage(browser.context, { width: 390, height: 844 }));
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `the page is ${overflow} px wider than the screen`);
    // A phone shows one task at a time: each control is on the screen in its task.
    for (const [mode, hidden] of [
      ['seal', ['open']],
      ['open', ['phrase2', 'cipher', 'suggest', 'scramble', 'seal']],
    ]) {
      await page.click(`#mode-${mode}`);
      for (const id of CONTROLS) {
        if (hidden.includes(id)) {
          assert.equal(await page.isHidden('#' + id), true, `#${id} is shown while the task is to ${mode}`);
          continue;
        }
        const box = await page.locator('#' + id).boundingBox();
        assert.ok(box && box.x >= 0 && box.x + box.width <= 390, `#${id} is outside the screen`);
        assert.ok(box.width >= 18 && box.height >= 18, `#${id} is too small to touch`);
      }
    }

    // Tab reaches every control of the sealing task in reading order, after the two tasks.
    await page.click('#mode-seal');
    const sealing = ['mode-open', 'mode-seal', ...CONTROLS.filter((id) => id !== 'open')];
    await page.focus('#mode-open');
    const order = ['mode-open'];
    for (let i = 1; i < sealing.length; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement?.id ?? ''));
    }
    assert.deepEqual(order, sealing);

    // Seal by keys: phrase, Tab, phrase again, then Ctrl+Enter in the text.
    await page.focus('#phrase');
    await page.keyboard.type('by keys');
    await page.keyboard.press('Tab');
    await page.keyboard.type('by keys');
    await page.focus('#text');
    await page.keyboard.type('typed\non a phone');
    await page.evaluate(() => delete document.body.dataset.state);
    await page.keyboard.press('Control+Enter');
    await page.waitForFunction(() => document.body.dataset.state === 'done');
    const { note } = await fields(page);
    assert.equal(envelope.classifyText(note), 'tkEncrypted');

    // Open by keys: the opening task, the phrase, then Enter on the Open button.
    await page.focus('#mode-open');
    await page.keyboard.press('Enter');
    await page.fill('#text', '');
    await page.focus('#phrase');
    await page.keyboard.type('by keys');
    await page.focus('#open');
    await page.evaluate(() => delete document.body.dataset.state);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.state === 'done');
    assert.equal((await fields(page)).text, 'typed\non a phone');
  });

  test('stores nothing: no cookie, no web storage, no database', async () => {
    const stored = await page.evaluate(async () => ({
      cookie: document.cookie,
      local: localStorage.length,
      session: sessionStorage.length,
      databases: (await indexedDB.databases()).length,
      caches: typeof caches === 'undefined' ? 0 : (await caches.keys()).length,
    }));
    assert.deepEqual(stored, { cookie: '', local: 0, session: 0, databases: 0, caches: 0 });
  });

  test("rates the phrase as it is typed, in the editor's words, and not while scrambling", async () => {
    await fresh();
    assert.equal(await page.isHidden('#strength'), true);
    // One phrase of each verdict; as plainly spelt as an attacker tries it, and with the line on
    // famous lines from three words on.
    const famous = "Quotes, lyrics, verses and titles are on attackers' lists.";
    const cases = [
      ['pw', 'Weak — less than a second for an attacker with 100 GPUs', ''],
      ['purple monkey dishwasher', 'Weak', famous],
      ['correct horse battery staple', 'Fair', famous],
      ['correcthorsebatterystaple', 'Fair', ''],
      ['Tr0ub4dor&3 vault', 'Strong', ''],
      ['Zoë ate crème brûlée', 'Very strong — more than a million years for an attacker with 100 GPUs', famous],
    ];
    for (const [phrase, expected, second] of cases) {
      // Rated after a pause in the typing.
      const line = strength.strengthLine(strength.ratePhrase(phrase));
      await page.fill('#phrase', phrase);
      await page.waitForFunction(([l, f]) => document.getElementById('strength').textContent === l && document.getElementById('famous-lines').textContent === f, [line, second]);
      const shown = await page.textContent('#strength');
      assert.ok(shown === expected || shown.startsWith(expected + ' — '), `${phrase}: ${shown}`);
      assert.equal(await page.isVisible('#strength'), true);
      assert.deepEqual([await page.textContent('#famous-lines'), await page.isVisible('#famous-lines')], [second, second !== ''], phrase);
    }
    await page.setChecked('#scramble', true);
    assert.deepEqual([await page.isHidden('#strength'), await page.isDisabled('#suggest')], [true, true]);
    await page.setChecked('#scramble', false);
    assert.deepEqual([await page.isVisible('#strength'), await page.isEnabled('#suggest')], [true, true]);
    await page.fill('#phrase', '');
    assert.equal(await page.isHidden('#strength'), true);
    // An action empties the phrase boxes, and the verdict goes with the phrase.
    await page.fill('#phrase', 'pw');
    await page.waitForFunction(() => !document.getElementById('strength').hidden);
    await act(page, '#seal');
    assert.deepEqual([await page.inputValue('#phrase'), await page.isHidden('#strength')], ['', true]);
  });

  test('suggests six words into both phrase boxes, shows them, and seals with them', async () => {
    await fresh();
    await page.click('#suggest');
    const state = await page.evaluate(() => ({
      phrase: document.getElementById('phrase').value,
      phrase2: document.getElementById('phrase2').value,
      shown: document.getElementById('show-phrase').checked,
      type: document.getElementById('phrase').type,
      focused: document.activeElement.id,
      strength: document.getElementById('strength').textContent,
    }));
    const drawn = state.phrase.split(' ');
    assert.equal(drawn.length, 6);
    for (const w of drawn) assert.ok(words.WORDS.includes(w), w);
    assert.deepEqual(state, {
      phrase: state.phrase,
      phrase2: state.phrase,
      shown: true,
      type: 'text',
      focused: 'phrase',
      strength: 'Very strong — more than a million years for an attacker with 100 GPUs',
    });
    await page.click('#suggest');
    assert.notEqual(await page.inputValue('#phrase'), state.phrase);

    const suggested = await page.inputValue('#phrase');
    await page.fill('#text', 'sealed with a suggestion');
    await page.evaluate(() => delete document.body.dataset.state);
    await page.focus('#phrase2');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.state === 'done');
    const opened = await seal.openNote((await fields(page)).note, utf8(suggested));
    assert.equal(Buffer.from(opened.plain).toString('utf8'), 'sealed with a suggestion');
  });

  // Chooses a file in #file, or drops it on the element named, and waits for the outcome.
  async function loadFile(name, bytes, dropOn) {
    await page.evaluate(() => delete document.body.dataset.state);
    if (dropOn) {
      const prevented = await page.evaluate(
        ([name, data, target]) => {
          const transfer = new DataTransfer();
          transfer.items.add(new File([new Uint8Array(data)], name));
          const fire = (type) => {
            const e = new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true });
            document.querySelector(target).dispatchEvent(e);
            return e.defaultPrevented;
          };
          return [fire('dragover'), fire('drop')];
        },
        [name, [...bytes], dropOn],
      );
      assert.deepEqual(prevented, [true, true], 'the browser would have opened the dropped file itself');
    } else {
      await page.setInputFiles('#file', { name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
    }
    await page.waitForFunction(() => ['done', 'error'].includes(document.body.dataset.state));
    return page.evaluate(() => ({ state: document.body.dataset.state, message: document.getElementById('message').textContent }));
  }

  test('opens a file, chosen or dropped: a note into Note, other text into Text', async () => {
    const gcm = vector('doc-gcm');
    const mail = `Hi,\r\n\r\n${gcm.note}\r\nBob\r\n`;
    const withBom = (s) => Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(s, 'utf8')]);
    // name, bytes, where dropped (or chosen in #file), the box filled, what it then shows
    const cases = [
      ['note.haw', withBom(gcm.note), null, 'note', asShown(gcm.note)],
      ['letter.txt', Buffer.from(SAMPLE.replace(/\n/g, '\r\n')), null, 'text', SAMPLE],
      ['mail.eml', Buffer.from(mail), '#text', 'note', asShown(mail)],
      ['notes.txt', Buffer.from('a list\nof things\n'), '#note', 'text', 'a list\nof things\n'],
      ['anywhere.txt', Buffer.from('dropped beside the boxes'), 'header', 'text', 'dropped beside the boxes'],
    ];
    for (const [name, bytes, dropOn, box, shown] of cases) {
      await fresh();
      await page.fill('#phrase', 'kept');
      assert.deepEqual(await loadFile(name, bytes, dropOn), { state: 'done', message: '' }, name);
      const after = await fields(page);
      assert.equal(after[box], shown, name);
      assert.equal(after[box === 'note' ? 'text' : 'note'], '', `${name}: the other box changed`);
      assert.equal(after.phrase, 'kept', `${name}: a file is no action on the phrase`);
      assert.equal(await page.evaluate(() => document.activeElement.id), box, `${name}: the focus`);
    }
  });

  test("refuses a file the editor would not open, with its message, and asks before replacing", async () => {
    await fresh();
    await setFields({ text: 'mine', note: '' });
    const cases = [
      ['latin1.txt', Buffer.from('Gr\xfc\xdfe', 'latin1'), 'The file could not be read: latin1.txt: the file is not valid UTF-8 (invalid byte at offset 2)'],
      ['cut.txt', Buffer.from([0x61, 0xe2, 0x82]), 'The file could not be read: cut.txt: the file is not valid UTF-8 (it ends in the middle of a character)'],
      ['wide.txt', Buffer.from('\ufeffwide', 'utf16le'), 'The file could not be read: wide.txt: the file looks like UTF-16; only UTF-8 is supported'],
    ];
    for (const [name, bytes, expected] of cases) {
      assert.deepEqual(await loadFile(name, bytes), { state: 'error', message: expected }, name);
      assert.deepEqual([(await fields(page)).text, (await fields(page)).note], ['mine', ''], name);
    }
    for (const accept of [false, true]) {
      const asked = [];
      page.once('dialog', (d) => {
        asked.push(d.message());
        void (accept ? d.accept() : d.dismiss());
      });
      assert.deepEqual(await loadFile('new.txt', Buffer.from('theirs')), { state: 'done', message: '' });
      assert.deepEqual(asked, [messages.REPLACE_TEXT]);
      assert.equal((await fields(page)).text, accept ? 'theirs' : 'mine');
    }
  });

  test('saves the note and the text as files from memory, as the editor saves them', async () => {
    await fresh();
    const sealed = await sealInPage(SAMPLE);
    const cases = [
      ['#save-note', 'note.haw', sealed.replace(/\n/g, '\r\n')],
      ['#save-text', 'text.txt', SAMPLE.replace(/\n/g, '\r\n')],
    ];
    for (const [button, name, content] of cases) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
      assert.equal(download.suggestedFilename(), name);
      assert.match(download.url(), /^blob:/);
      const saved = readFileSync(await download.path());
      assert.deepEqual(saved, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(content, 'utf8')]), name);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'done');
    }
    // An empty box is not saved.
    await page.fill('#note', '');
    let downloads = 0;
    page.on('download', () => ++downloads);
    await page.click('#save-note');
    assert.deepEqual(await page.evaluate(() => [document.body.dataset.state, document.getElementById('message').textContent]), ['error', messages.NOTHING_TO_SAVE]);
    assert.equal(downloads, 0);
  });

  test('Enter in a phrase box opens or seals; the focus stays on a button, then goes to the result', async () => {
    const v = vector('doc-gcm');
    const phrase = v.fields.phrase;
    const pressEnterIn = async (id) => {
      await page.evaluate(() => delete document.body.dataset.state);
      await page.focus(id);
      await page.keyboard.press('Enter');
    };
    const settled = () => page.waitForFunction(() => ['done', 'error'].includes(document.body.dataset.state));

    // The note box holds a note and the text box is empty: Enter opens.
    await fresh();
    await setFields({ note: v.note, phrase });
    await pressEnterIn('#phrase');
    await settled();
    assert.equal(sha256(utf8((await fields(page)).text)), v.fields.sha256);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'text');

    // Text typed after the note is what the phrase is for: Enter goes on, and Enter there seals.
    await fresh();
    await page.fill('#note', v.note);
    await page.fill('#text', 'newer than the note');
    await page.fill('#phrase', 'for sealing');
    await pressEnterIn('#phrase');
    assert.equal(await page.evaluate(() => [document.activeElement.id, document.body.dataset.state].join()), 'phrase2,');
    await page.keyboard.type('for sealing');
    await page.keyboard.press('Enter');
    await settled();
    const { note } = await fields(page);
    assert.equal(Buffer.from((await seal.openNote(note, utf8('for sealing'))).plain).toString(), 'newer than the note');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'note');

    // A note pasted after the text is what the phrase is for.
    await fresh();
    await page.fill('#text', 'older text');
    await page.fill('#note', v.note);
    await page.fill('#phrase', phrase);
    await pressEnterIn('#phrase');
    await settled();
    assert.equal(sha256(utf8((await fields(page)).text)), v.fields.sha256);

    // A refusal leaves the focus on the button that was pressed, not on the page.
    for (const [button, values] of [
      ['#open', { note: v.note, phrase: phrase + '!' }],
      ['#seal', { text: 'x', phrase: 'one', phrase2: 'two' }],
    ]) {
      await setFields(values);
      await page.focus(button);
      await page.evaluate(() => delete document.body.dataset.state);
      await page.keyboard.press('Enter');
      await settled();
      assert.deepEqual(await page.evaluate(() => [document.body.dataset.state, document.activeElement.id]), ['error', button.slice(1)]);
    }
  });

  test("shows which page this is, the reader's detail as haw open does, and a line without scripts", async () => {
    await fresh();
    const version = /project\(\s*HushAndWrite\s+VERSION\s+([0-9.]+)/.exec(readFileSync(join(ROOT, 'CMakeLists.txt'), 'utf8'))[1];
    let commit = '';
    try {
      commit = execFileSync('git', ['-C', ROOT, 'rev-parse', 'HEAD'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
    } catch {
      // no git: the page names no commit
    }
    // A tree whose tracked files differ from the commit says so.
    const modified = commit !== '' && execFileSync('git', ['-C', ROOT, 'status', '--porcelain', '--untracked-files=no'], { encoding: 'utf8' }).trim() !== '';
    const shown = await page.textContent('#version');
    assert.equal(shown, `haw (Hush-And-Write) ${version}` + (commit ? `, built from commit ${commit.slice(0, 12)}${modified ? ', modified' : ''}` : ''));
    if (HAW) assert.ok(shown.startsWith((await haw(['--version'])).toString().trim()), 'haw --version says otherwise');

    const gcm = vector('doc-gcm');
    const cases = [
      ['fail-no-end-banner', {}, 'Detail: missing END banner'],
      ['fail-version3', {}, 'Detail: format version 3'],
      ['fail-body-not-base64', {}, 'Detail: body is not valid base64'],
      ['open-cbc-body-40-bytes', {}, `Detail: ${vector('open-cbc-body-40-bytes').fields.detail}`],
      ['open-wrong-phrase-aes-256-cbc-hmac', {}, ''],
      ['a wrong phrase', { note: gcm.note, phrase: 'not it' }, ''],
    ];
    for (const [name, values, expected] of cases) {
      const v = values.note ? values : { note: vector(name).note, phrase: vector(name).fields.phrase ?? '' };
      await setFields(v);
      assert.equal((await act(page, '#open')).state, 'error', name);
      assert.equal(await page.textContent('#detail'), expected, name);
      assert.equal(await page.isVisible('#detail'), expected !== '', name);
    }
    await openInPage(vector('doc-scrambled').note);
    assert.equal(await page.textContent('#detail'), '');

    assert.equal(await page.isVisible('.noscript'), false);
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Emulation.setScriptExecutionDisabled', { value: true });
    await page.reload();
    assert.match(await page.textContent('.noscript'), /needs JavaScript to open and seal notes/);
    assert.equal(await page.isVisible('.noscript'), true);
    await cdp.detach();
    await fresh();
  });

  // haw open's complaint about a note it refuses, as it prints it on standard error.
  function hawRefusal(note) {
    const dir = mkdtempSync(join(tmpdir(), 'haw-web-'));
    try {
      writeFileSync(join(dir, 'note'), note);
      execFileSync(HAW, ['open', join(dir, 'note')], { stdio: ['ignore', 'pipe', 'pipe'] });
      return '';
    } catch (e) {
      return e.stderr.toString('utf8');
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }

  // A note of these bytes, from haw seal where there is a haw, else sealed as the page seals.
  async function sealedBytes(plain, phrase) {
    if (HAW) return (await haw(['seal'], { phrase, input: plain })).toString('latin1');
    return seal.sealNote(new Uint8Array(plain), utf8(phrase), NOTE_ITERATIONS, 'aes-256-gcm');
  }

  test('rates only a phrase typed to seal: not while the phrase is for the note to open', async () => {
    await fresh();
    const v = vector('doc-gcm');
    const rated = () => page.evaluate(() => !document.getElementById('strength').hidden);
    const waitRated = (want) => page.waitForFunction((w) => !document.getElementById('strength').hidden === w, want);
    // A recipient: the note box holds a note, the text box is empty.
    await page.fill('#note', v.note);
    await page.fill('#phrase', 'correct horse battery staple');
    // Text typed after the note is what a phrase is for, and it is rated; emptied, it is not.
    await page.fill('#text', 'a newer text');
    await waitRated(true);
    await page.fill('#text', '');
    await waitRated(false);
    assert.deepEqual([await page.textContent('#strength'), await page.textContent('#famous-lines'), await page.isHidden('#famous-lines')], ['', '', true]);
    // A note in the text box, the note box empty: the phrase is for that note.
    await page.fill('#note', '');
    await page.fill('#text', v.note);
    await waitRated(false);
    await page.fill('#text', 'to seal');
    await waitRated(true);
    assert.equal(await rated(), true);
  });

  test('a note pasted into the text box opens from there, by the button and by Enter, without asking to seal it again', async () => {
    const v = vector('doc-gcm');
    const asked = [];
    const onDialog = (d) => {
      asked.push(d.message());
      void d.dismiss();
    };
    page.on('dialog', onDialog);
    try {
      for (const [how, text] of [
        ['button', v.note],
        ['Enter', `Hi Bob,\n\n${v.note}\nAlice\n`],
      ]) {
        await fresh();
        page.on('dialog', onDialog);
        await page.fill('#text', text);
        await page.fill('#phrase', v.fields.phrase);
        if (how === 'button') {
          assert.deepEqual(await act(page, '#open'), { state: 'done', message: '' }, how);
        } else {
          await page.evaluate(() => delete document.body.dataset.state);
          await page.press('#phrase', 'Enter');
          await page.waitForFunction(() => ['done', 'error'].includes(document.body.dataset.state));
          assert.equal(await page.evaluate(() => document.body.dataset.state), 'done', how);
        }
        const after = await fields(page);
        assert.equal(sha256(utf8(after.text)), v.fields.sha256, how);
        assert.equal(after.note, asShown(text), `${how}: the note moved to the note box`);
      }
      // A note box that holds something is what Open opens, whatever the text box holds.
      await setFields({ text: v.note, note: 'Dear Ann, see you.', phrase: v.fields.phrase });
      assert.deepEqual(await act(page, '#open'), { state: 'error', message: messages.STATUS_MESSAGES.nsNotArmoured });
      assert.deepEqual(asked, []);
    } finally {
      page.off('dialog', onDialog);
    }
  });

  test('a note whose content is not UTF-8 opens to the message, and its bytes are saved as a file', async () => {
    const phrase = 'the bytes of it';
    const png = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 73 + 5) & 0xff))]);
    // what, the sealed bytes, the file the note comes from (null: pasted), the name to save as
    const cases = [
      ['a picture', png, 'picture.png.haw', 'picture.png'],
      ['Latin-1 text', Buffer.from('Grüße aus Köln\r\n', 'latin1'), null, 'opened.bin'],
      ['UTF-16 text', Buffer.from('\ufeffGrüße\r\n', 'utf16le'), 'letter.HAW', 'letter'],
      ['a note in an e-mail', Buffer.from([0xff, 0x00]), 'mail.eml', 'opened.bin'],
    ];
    for (const [what, plain, file, name] of cases) {
      await fresh();
      const sealed = await sealedBytes(plain, phrase);
      if (HAW) assert.deepEqual(await haw(['open'], { phrase, input: sealed }), plain, `${what}: haw opens it`);
      if (file) assert.deepEqual(await loadFile(file, Buffer.from(file === 'mail.eml' ? `Hi,\r\n\r\n${sealed}` : sealed, 'latin1')), { state: 'done', message: '' }, what);
      else await page.fill('#note', sealed);
      await page.fill('#phrase', phrase);
      assert.deepEqual(await act(page, '#open'), { state: 'error', message: 'The decrypted text is not valid UTF-8.' }, what);
      assert.equal((await fields(page)).text, '', `${what}: nothing is shown`);
      assert.equal(await page.textContent('#save-opened'), `Save the note's content as ${name}`, what);
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-opened')]);
      assert.equal(download.suggestedFilename(), name, what);
      assert.deepEqual(readFileSync(await download.path()), plain, `${what}: the saved bytes`);
      await page.waitForFunction((n) => document.getElementById('announce').textContent === `Saved as ${n}.`, name);
      assert.equal(await page.textContent('#message'), 'The decrypted text is not valid UTF-8.', `${what}: the message stays`);
    }
    // The next action takes the bytes away.
    await page.fill('#phrase', 'not it');
    assert.equal((await act(page, '#open')).message, messages.STATUS_MESSAGES.nsWrongPhrase);
    assert.equal(await page.isHidden('#save-opened'), true);
  });

  test('a file that is not UTF-8 around a note gives the note, as haw open reads it', async () => {
    const v = vector('doc-gcm');
    const lines = v.note.split('\r\n').slice(0, -1);
    const files = [
      ['mail.eml', Buffer.from(`Grüße aus Köln,\r\nhier ist sie:\r\n\r\n${v.note}\r\nBis bald\r\n`, 'latin1'), v.note],
      ['reply.txt', Buffer.from(`Anne schrieb:\n${lines.map((l) => `> ${l}\n`).join('')}\nDanke, Grüße\n`, 'latin1'), lines.map((l) => l + '\r\n').join('')],
    ];
    for (const [name, bytes, note] of files) {
      await fresh();
      assert.deepEqual(await loadFile(name, bytes), { state: 'done', message: '' }, name);
      assert.equal((await fields(page)).note, asShown(note), `${name}: the note alone`);
      const text = await openInPage((await fields(page)).note, v.fields.phrase);
      assert.equal(sha256(utf8(text)), v.fields.sha256, name);
      if (HAW) assert.equal(asShown((await haw(['open'], { phrase: v.fields.phrase, input: bytes })).toString('utf8')), text, `${name}: haw opens it alike`);
    }
  });

  test('shows what a note or a file name brings into a detail as haw prints it', async () => {
    await fresh();
    const scrambled = vector('doc-scrambled').note;
    const c = (n) => 'c'.repeat(n);
    // the cipher the note names (the bytes of a Latin-1 mail), how the detail quotes it; pasted
    // as text too where it is UTF-8
    const cases = [
      [Buffer.from('evil\u202etxt.exe\u2066\x1b[2J'), 'evil\\u202etxt.exe\\u2066\\x1b[2J'],
      [Buffer.from('aes-256-gcm\xe9\x80', 'latin1'), 'aes-256-gcm\\xe9\\x80'],
      [Buffer.from(c(100)), `${c(64)}…`],
      [Buffer.from(`${c(62)}éx`), `${c(62)}é…`],
      [Buffer.concat([Buffer.from(c(60)), Buffer.from('\u{1f600}'), Buffer.from([0x80, 0x80])]), `${c(60)}\\xf0…`],
    ];
    for (const [cipher, quoted] of cases) {
      const [before, after] = scrambled.split('aes-256-gcm');
      const note = Buffer.concat([Buffer.from(before), cipher, Buffer.from(after)]);
      const mail = Buffer.concat([Buffer.from('Gr\xfc\xdfe,\r\n', 'latin1'), note]);
      const detail = `Detail: unknown cipher: ${quoted}`;
      const ways = [['file', mail], ...(cipher.toString('utf8').includes('\ufffd') ? [] : [['paste', note]])];
      for (const [way, bytes] of ways) {
        await page.fill('#note', '');
        if (way === 'file') assert.deepEqual(await loadFile('mail.eml', bytes), { state: 'done', message: '' });
        else await page.fill('#note', bytes.toString('utf8'));
        assert.deepEqual(await act(page, '#open'), { state: 'error', message: messages.STATUS_MESSAGES.nsNewerVersion }, quoted);
        assert.equal(await page.textContent('#detail'), detail, `${way}: ${quoted}`);
      }
      if (HAW) assert.ok(hawRefusal(mail).split('\n').includes(`haw: ${detail}`), hawRefusal(mail));
    }
    assert.deepEqual(await loadFile('evil\u202etxt\u2066.txt', Buffer.from('Gr\xfc\xdfe', 'latin1')), {
      state: 'error',
      message: 'The file could not be read: evil\\u202etxt\\u2066.txt: the file is not valid UTF-8 (invalid byte at offset 2)',
    });
  });

  test('the progress line is in the accessibility tree from the start, and each success is heard', async () => {
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await fresh();
    assert.equal(await page.locator('#progress').ariaSnapshot(), '- status');
    await page.evaluate(() => {
      const live = document.getElementById('announce');
      window.heard = [live.textContent];
      new MutationObserver(() => window.heard.push(live.textContent)).observe(live, { childList: true, characterData: true, subtree: true });
    });
    await openInPage(vector('doc-scrambled').note);
    await openInPage(vector('doc-scrambled').note);
    await page.click('#copy-text');
    await page.click('#copy-text');
    await page.waitForFunction(() => window.heard.filter((w) => w === 'Copied.').length === 2);
    const heard = await page.evaluate(() => window.heard);
    // Every words said come after an empty region, so that the same words twice are heard twice.
    assert.deepEqual(
      heard.filter((w) => w !== ''),
      ['The note is open.', 'The note is open.', 'Copied.', 'Copied.'],
    );
    for (let i = 0; i < heard.length; ++i) if (heard[i] !== '') assert.equal(heard[i - 1], '', `before "${heard[i]}"`);
  });

  describe('served over plain HTTP, without Web Crypto', () => {
    let server;
    let plain;
    let url;

    before(async () => {
      const html = readFileSync(PAGE_FILE);
      server = createServer((req, res) => {
        res.writeHead(req.url === '/' ? 200 : 404, { 'Content-Type': 'text/html; charset=utf-8' });
        res.end(req.url === '/' ? html : '');
      });
      await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
      // A name, not 127.0.0.1: a loopback address counts as secure, as localhost does.
      url = `http://haw-page.test:${server.address().port}/`;
      plain = await launchChromium({ extraArgs: ['--host-resolver-rules=MAP haw-page.test 127.0.0.1'], pageUrl: url });
    });
    after(async () => {
      await plain?.close();
      server?.close();
    });

    test('says the page must be opened from a file or over HTTPS, for each action that needs it', async () => {
      const { page: p, problems: pageProblems } = await openPage(plain.context, undefined, url);
      try {
        assert.deepEqual(await p.evaluate(() => [isSecureContext, typeof crypto.subtle]), [false, 'undefined']);
        const scrambledChacha = vector('ok-scrambled-chacha20-poly1305');
        const cases = [
          ['open a phrase note', '#open', { note: vector('doc-gcm').note, phrase: vector('doc-gcm').fields.phrase }, messages.NEEDS_SECURE_CONTEXT],
          ['open a ChaCha20 phrase note', '#open', { note: vector('doc-chacha').note, phrase: vector('doc-chacha').fields.phrase }, messages.NEEDS_SECURE_CONTEXT],
          ['open a scrambled AES note', '#open', { note: vector('doc-scrambled').note }, messages.NEEDS_SECURE_CONTEXT],
          ['open a scrambled ChaCha20 note', '#open', { note: scrambledChacha.note }, ''],
          ['seal with a phrase', '#seal', { text: 'x', phrase: 'p', phrase2: 'p', cipher: 'chacha20-poly1305' }, messages.NEEDS_SECURE_CONTEXT],
          ['seal scrambled with AES', '#seal', { text: 'x', scramble: true, cipher: 'aes-256-gcm' }, messages.NEEDS_SECURE_CONTEXT],
          ['seal scrambled with ChaCha20', '#seal', { text: 'x', scramble: true, cipher: 'chacha20-poly1305' }, ''],
        ];
        for (const [name, button, values, expected] of cases) {
          const { text = '', note = '', phrase = '', phrase2 = '', scramble = false, cipher = 'aes-256-gcm' } = values;
          await p.fill('#text', text);
          await p.fill('#note', note);
          await p.fill('#phrase', phrase);
          await p.setChecked('#scramble', scramble);
          if (!scramble) await p.fill('#phrase2', phrase2);
          await p.selectOption('#cipher', cipher);
          assert.deepEqual(await act(p, button), { state: expected ? 'error' : 'done', message: expected }, name);
          assert.equal(await p.textContent('#detail'), '', name);
          if (expected) continue;
          // What needs no Web Crypto works.
          const after = await fields(p);
          if (button === '#open') {
            const plain = (await seal.openNote(scrambledChacha.note, new Uint8Array(0))).plain;
            assert.equal(after.text, asShown(Buffer.from(plain).toString()), name);
          } else {
            assert.equal(Buffer.from((await seal.openNote(after.note, new Uint8Array(0))).plain).toString(), 'x', name);
          }
        }
        assert.deepEqual(pageProblems, []);
        assert.deepEqual(plain.foreignRequests(), []);
      } finally {
        await p.close();
      }
    });
  });

  describe('notes between the page and haw', { skip: hawSkip }, () => {
    const original = 'Zeile eins\r\nzwei: Grüße, 15 °C\r\n\r\n🙂 end\r\n';
    const ways = [...ciphers.CIPHERS.map((c) => [c.id, 'the phrase of haw']), ['aes-256-gcm', '']];

    before(() => assert.ok(HAW, 'HAW_BINARY must name haw on CI'));

    test('a note from haw seal opens in the page', async () => {
      for (const [cipher, phrase] of ways) {
        const args = ['seal', '--cipher', cipher, ...(phrase ? [] : ['--scramble'])];
        const note = (await haw(args, { phrase: phrase || undefined, input: original })).toString('latin1');
        assert.equal(reader.readNote(note).envelope.cipher, cipher);
        assert.equal(await openInPage(note, phrase), asShown(original), cipher);
      }
    });

    test('a note sealed in the page opens with haw open', async () => {
      for (const [cipher, phrase] of ways) {
        const note = await sealInPage(asShown(original), { phrase, cipher });
        const plain = await haw(['open'], { phrase: phrase || undefined, input: note });
        assert.equal(plain.toString('utf8'), original, cipher);
      }
    });
  });
});
