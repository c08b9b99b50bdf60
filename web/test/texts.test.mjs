// The page's texts in every language: taken from the editor's catalogues (translations/*.ts) by
// web/tools/catalogue.mjs at build time, and kept there by scripts/update-translations. Also the
// page's UTF-8 encoder, which seals and saves the texts.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { LANGUAGES, OWN_CONTEXT, pageCatalogue, readCatalogue, readPageTexts } from '../tools/catalogue.mjs';
import { BUILD, ROOT, messages } from './support.mjs';

const { shared, own } = readPageTexts(ROOT);
const catalogueFile = (language) => join(ROOT, 'translations', `hush-and-write_${language}.ts`);
const placeholders = (text) => (text.match(/%[1-9]/g) ?? []).sort();

describe('the catalogues feed the page', () => {
  test('every text the page shares with the editor is in every catalogue, translated, with its placeholders', () => {
    assert.ok(Object.keys(shared).length >= 40);
    for (const language of LANGUAGES) {
      const all = readCatalogue(catalogueFile(language));
      for (const [name, [context, source]] of Object.entries(shared)) {
        const found = all.filter((m) => m.context === context && m.source === source);
        assert.equal(found.length, 1, `${language}: ${name} (${context}) "${source}"`);
        assert.equal(found[0].type, '', `${language}: ${name} is not finished`);
        assert.notEqual(found[0].translation.trim(), '', `${language}: ${name}`);
        assert.deepEqual(placeholders(found[0].translation), placeholders(source), `${language}: ${name}`);
      }
    }
  });

  test("the page's own texts are in every catalogue under their own context, and nothing else is there", () => {
    const sources = Object.values(own).map(([, source]) => source);
    for (const language of LANGUAGES) {
      const all = readCatalogue(catalogueFile(language));
      const ofPage = all.filter((m) => m.context === OWN_CONTEXT);
      assert.deepEqual(ofPage.map((m) => m.source).sort(), [...sources].sort(), language);
      for (const m of ofPage) {
        assert.equal(m.type, '', `${language}: "${m.source}" is not finished`);
        assert.notEqual(m.translation, '', `${language}: "${m.source}"`);
        assert.deepEqual(placeholders(m.translation), placeholders(m.source), `${language}: "${m.source}"`);
        // What is never translated: names, algorithms and keys.
        for (const kept of m.source.match(/Hush-And-Write|PBKDF2-HMAC-SHA256|Ctrl\+Enter|HTTPS|haw open|JavaScript|Unicode|eff\.org\/dice/g) ?? [])
          assert.ok(m.translation.includes(kept), `${language}: "${m.source}" loses ${kept}`);
        assert.equal(m.translation.includes('\n'), m.source.includes('\n'), `${language}: "${m.source}"`);
      }
      // No own text repeats one of the editor's: the editor's tests map a source to one translation.
      const editors = new Set(all.filter((m) => m.context !== OWN_CONTEXT).map((m) => m.source));
      for (const source of sources) assert.equal(editors.has(source), false, `"${source}" is one of the editor's texts too`);
    }
  });

  test('the typography of each language', () => {
    for (const language of LANGUAGES) {
      for (const m of readCatalogue(catalogueFile(language)).filter((x) => x.context === OWN_CONTEXT)) {
        assert.doesNotMatch(m.translation, /\.\.\./, `${language}: three dots for an ellipsis: ${m.translation}`);
        assert.doesNotMatch(m.translation, /"/, `${language}: straight quotes: ${m.translation}`);
        if (language === 'fr') {
          // A no-break space before the high punctuation and inside guillemets.
          assert.doesNotMatch(m.translation, / [:;!?»]|« /, `fr: a breaking space: ${m.translation}`);
          assert.doesNotMatch(m.translation, /[^\u00a0\u202f][;!?»]|«[^\u00a0\u202f]/, `fr: no space: ${m.translation}`);
          assert.doesNotMatch(m.translation, /[^\u00a0\u202f\d]:/, `fr: no space before a colon: ${m.translation}`);
        }
        if (language === 'de') {
          assert.doesNotMatch(m.translation, /[”»«]/, `de: German quotes are „…“: ${m.translation}`);
          assert.equal((m.translation.match(/„/g) ?? []).length, (m.translation.match(/“/g) ?? []).length, `de: ${m.translation}`);
        }
      }
    }
  });

  test('the built page carries exactly what the catalogues say', () => {
    const expected = pageCatalogue(ROOT);
    assert.deepEqual(Object.keys(messages.TEXTS).sort(), ['en', ...LANGUAGES].sort());
    for (const language of Object.keys(expected)) assert.deepEqual(messages.TEXTS[language], expected[language], language);
    // A sample read by eye from the German catalogue.
    assert.equal(messages.TEXTS.de.NO_TEXT_TO_ENCRYPT, 'Es gibt keinen Text zum Verschlüsseln.');
    assert.equal(messages.TEXTS.fr.PROMPT_OPEN, 'Cette note est protégée par mot de passe.  Saisissez la phrase secrète\u00a0:');
  });

  test("the shared texts in English are the editor's, as its sources write them", () => {
    const literals = new Set();
    const walk = (dir) => {
      for (const name of readdirSync(dir)) {
        const path = join(dir, name);
        if (statSync(path).isDirectory()) walk(path);
        else if (/\.(cpp|h)$/.test(name))
          for (const run of readFileSync(path, 'utf8').matchAll(/"(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*/g))
            literals.add([...run[0].matchAll(/"((?:[^"\\\n]|\\.)*)"/g)].map((m) => m[1].replace(/\\(.)/g, '$1')).join(''));
      }
    };
    walk(join(ROOT, 'src'));
    for (const [name, [, source]] of Object.entries(shared)) assert.ok(literals.has(source), `${name}: not a text of the editor: ${source}`);
  });

  test('the catalogue reader reads what lupdate writes, and refuses what the page cannot use', () => {
    const dir = mkdtempSync(join(tmpdir(), 'haw-ts-'));
    try {
      const file = join(dir, 'x.ts');
      const ts = (translation) =>
        `<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="fr">\n<context>\n    <name>haw::msg</name>\n    <message>\n` +
        `        <location filename="../src/x.cpp" line="+1"/>\n        <source>It&apos;s &quot;%1&quot; &lt;&amp;&gt;</source>\n        ${translation}\n    </message>\n</context>\n</TS>\n`;
      writeFileSync(file, ts('<translation>C&apos;est «&#xa0;%1&#xa0;» &lt;&amp;&gt;</translation>'));
      assert.deepEqual(readCatalogue(file), [{ context: 'haw::msg', source: 'It\'s "%1" <&>', translation: 'C\'est «\u00a0%1\u00a0» <&>', type: '' }]);
      writeFileSync(file, ts('<translation type="unfinished"></translation>'));
      assert.deepEqual(readCatalogue(file)[0], { context: 'haw::msg', source: 'It\'s "%1" <&>', translation: '', type: 'unfinished' });
      writeFileSync(file, ts('<translation>&nbsp;</translation>'));
      assert.throws(() => readCatalogue(file), /unknown entity/);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  // scripts/update-translations drops what no source names (-no-obsolete); the page's own texts
  // must survive it. Run on a copy of the sources and catalogues.
  const lupdate = ['/usr/lib/qt6/bin/lupdate', '/usr/bin/lupdate'].find((p) => existsSync(p));
  test('scripts/update-translations keeps the page entries', { skip: lupdate ? false : process.env.CI ? false : 'lupdate is not installed' }, () => {
    const copy = mkdtempSync(join(tmpdir(), 'haw-lupdate-'));
    try {
      for (const part of ['src', 'translations', 'scripts/update-translations', 'web/src/page-texts.js']) {
        mkdirSync(join(copy, part, '..'), { recursive: true });
        cpSync(join(ROOT, part), join(copy, part), { recursive: true });
      }
      execFileSync(join(copy, 'scripts', 'update-translations'), { stdio: 'ignore', env: { ...process.env, PATH: `${join(lupdate, '..')}:${process.env.PATH}` } });
      for (const language of LANGUAGES) {
        const pageOnes = (file) => readCatalogue(file).filter((m) => m.context === OWN_CONTEXT);
        const after = pageOnes(join(copy, 'translations', `hush-and-write_${language}.ts`));
        assert.equal(after.length, Object.keys(own).length, language);
        assert.deepEqual(after, pageOnes(catalogueFile(language)), language);
      }
    } finally {
      rmSync(copy, { recursive: true, force: true });
    }
  });
});

describe("the reader's language", () => {
  test('the first of the languages the page speaks; English is one of them', () => {
    const cases = [
      [['de-DE', 'en'], 'de'],
      [['de-AT'], 'de'],
      [['en-US', 'de'], 'en'],
      [['fr-CA', 'en'], 'fr'],
      [['es-419'], 'es'],
      [['pt-BR'], 'pt_BR'],
      [['pt'], 'pt_BR'],
      [['pt-PT', 'es'], 'es'],
      [['pt-PT'], 'en'],
      [['ja', 'it', 'fr'], 'fr'],
      [['nl'], 'en'],
      [[], 'en'],
      [['DE'], 'de'],
      [['pt_br'], 'pt_BR'],
    ];
    for (const [tags, expected] of cases) assert.equal(messages.pickLanguage(tags), expected, tags.join());
  });

  test('a text in the chosen language, its placeholders filled', () => {
    try {
      messages.setLanguage('de');
      assert.equal(messages.t('DETAIL', 'missing END banner'), 'Detail: missing END banner');
      assert.equal(messages.noteStatusMessage('nsWrongPhrase'), messages.TEXTS.de.nsWrongPhrase);
      assert.throws(() => messages.t('NO_SUCH_TEXT'), /no text named/);
    } finally {
      messages.setLanguage('en');
    }
    assert.equal(messages.t('SAID_SAVED', 'note.haw'), 'Saved as note.haw.');
  });
});

describe('UTF-8 with CR LF line breaks', async () => {
  const { utf8WithCrlf } = await import(join(BUILD, 'utf8.mjs'));
  const reference = (s) => new TextEncoder().encode(s.replace(/\r\n|\r|\n/g, '\r\n'));

  test('as TextEncoder after replacing the line breaks', () => {
    const cases = ['', 'a', 'a\nb', 'a\r\nb', 'a\rb', '\r', '\n', '\r\r\n\n', 'end\r', 'ü€🙂', 'x\ud83dy', 'x\ude00', '\ud83d', '\u07ff\u0800\uffff', 'Grüße\n— 15 °C 🙂\r\n'];
    for (const s of cases) assert.deepEqual(utf8WithCrlf(s), reference(s), JSON.stringify(s));
  });

  test('over random texts of every kind of character', () => {
    const pool = ['a', 'Z', ' ', '\n', '\r', '\r\n', 'é', 'ß', '€', '\u0800', '\uffff', '🙂', '\ud800', '\udfff', '\u007f', '\u0080'];
    let seed = 7;
    const next = () => (seed = (seed * 1103515245 + 12345) & 0x7fffffff);
    for (let k = 0; k < 300; ++k) {
      let s = '';
      for (let i = next() % 40; i > 0; --i) s += pool[next() % pool.length];
      assert.deepEqual(utf8WithCrlf(s), reference(s), JSON.stringify(s));
    }
  });
});
