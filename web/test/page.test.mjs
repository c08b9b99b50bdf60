// The built page in headless Chromium, opened from a file:// URL, as a user would use it; and
// notes passed both ways between the page and haw. Any request besides the page itself fails.
import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';
import { HAW, act, fields, format, haw, launchChromium, messages, openPage, sha256, utf8, vector } from './support.mjs';

const NOTE_ITERATIONS = 600000;
const CONTROLS = ['phrase', 'phrase2', 'cipher', 'show-phrase', 'scramble', 'copy-text', 'text', 'seal', 'copy-note', 'note', 'open'];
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
    assert.deepEqual(options, format.CIPHERS.map((c, i) => [c.id, i === 0]));
  });

  test('every control has a name a screen reader can read', async () => {
    const controls = [
      ['textbox', 'Phrase', 'phrase'],
      ['textbox', 'Phrase again, to seal', 'phrase2'],
      ['combobox', 'Cipher, to seal', 'cipher'],
      ['checkbox', 'Show phrase', 'show-phrase'],
      ['checkbox', 'Scramble without a phrase', 'scramble'],
      ['button', 'Copy the text', 'copy-text'],
      ['textbox', 'Text', 'text'],
      ['button', 'Seal into a note', 'seal'],
      ['button', 'Copy the note', 'copy-note'],
      ['textbox', 'Note', 'note'],
      ['button', 'Open the note', 'open'],
    ];
    assert.deepEqual(controls.map((c) => c[2]).sort(), [...CONTROLS].sort());
    for (const [role, name, id] of controls) assert.equal(await page.getByRole(role, { name, exact: true }).getAttribute('id'), id, name);
    assert.equal(await page.getAttribute('#message', 'role'), 'alert');
  });

  test('opens the documented notes of each cipher and a scrambled one', async () => {
    for (const name of ['doc-gcm', 'doc-cbc', 'doc-chacha', 'doc-scrambled']) {
      const v = vector(name);
      const text = await openInPage(v.note, v.fields.phrase);
      assert.equal(sha256(utf8(text)), v.fields.sha256, name);
    }
  });

  test('seals with each cipher and opens the note again; the phrase fields are cleared', async () => {
    for (const cipher of format.CIPHERS) {
      for (const phrase of ['correct horse', '']) {
        const note = await sealInPage(SAMPLE, { phrase, cipher: cipher.id });
        const { phrase: left, phrase2: left2 } = await fields(page);
        assert.deepEqual([left, left2], ['', '']);
        const header = note.split('\n')[1];
        const kdf = phrase ? `pbkdf2-sha256/${NOTE_ITERATIONS}/${cipher.keyBytes * 8}` : 'none/0/0';
        assert.equal(header, `HAW/2/${cipher.id}/${kdf}`);
        // Sealed as the editor seals: UTF-8 with CR LF line breaks.
        const opened = await format.openNote(note, utf8(phrase));
        assert.equal(Buffer.from(opened.plain).toString('utf8'), SAMPLE.replace(/\n/g, '\r\n'));
        assert.equal(await openInPage(note, phrase), SAMPLE);
      }
    }
  });

  test("refuses and fails with the editor's messages, reading the note before asking for a phrase", async () => {
    const notUtf8 = await format.sealNote(new Uint8Array([0x48, 0x69, 0xff, 0xfe]), new Uint8Array(0), 0, 'chacha20-poly1305');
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
    for (const id of CONTROLS) {
      const box = await page.locator('#' + id).boundingBox();
      assert.ok(box && box.x >= 0 && box.x + box.width <= 390, `#${id} is outside the screen`);
      assert.ok(box.width >= 18 && box.height >= 18, `#${id} is too small to touch`);
    }

    // Tab reaches every control in reading order.
    await page.focus('body');
    const order = [];
    for (let i = 0; i < CONTROLS.length + 2; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement?.id ?? ''));
    }
    assert.deepEqual(order.filter((id) => CONTROLS.includes(id)).slice(0, CONTROLS.length), CONTROLS);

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
    assert.equal(format.classifyText(note), 'tkEncrypted');

    // Open by keys: phrase, then Enter on the Open button.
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

  describe('notes between the page and haw', { skip: hawSkip }, () => {
    const original = 'Zeile eins\r\nzwei: Grüße, 15 °C\r\n\r\n🙂 end\r\n';
    const ways = [...format.CIPHERS.map((c) => [c.id, 'the phrase of haw']), ['aes-256-gcm', '']];

    before(() => assert.ok(HAW, 'HAW_BINARY must name haw on CI'));

    test('a note from haw seal opens in the page', async () => {
      for (const [cipher, phrase] of ways) {
        const args = ['seal', '--cipher', cipher, ...(phrase ? [] : ['--scramble'])];
        const note = (await haw(args, { phrase: phrase || undefined, input: original })).toString('latin1');
        assert.equal(format.readNote(note).envelope.cipher, cipher);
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
