// The page's texts in every language, taken from the editor's catalogues (translations/*.ts, as
// Qt Linguist and lupdate write them) and from web/src/page-texts.js, which names them. Used by
// web/build.mjs and by the tests.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import vm from 'node:vm';

export const LANGUAGES = ['de', 'fr', 'es', 'pt_BR'];
export const OWN_CONTEXT = 'OfflinePage';

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function unescapeXml(text, where) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-z]+);/g, (whole, name) => {
    if (name[0] === '#') return String.fromCodePoint(name[1] === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10));
    if (!(name in ENTITIES)) throw new Error(`${where}: unknown entity ${whole}`);
    return ENTITIES[name];
  });
}

// Every message of one .ts file: context, source, translation and its type ("unfinished",
// "vanished", "obsolete" or ""). Numerus forms do not occur in these catalogues.
export function readCatalogue(file) {
  const xml = readFileSync(file, 'utf8');
  const messages = [];
  for (const context of xml.matchAll(/<context>([\s\S]*?)<\/context>/g)) {
    const name = /<name>([\s\S]*?)<\/name>/.exec(context[1]);
    if (!name) throw new Error(`${file}: a context without a name`);
    const contextName = unescapeXml(name[1], file);
    for (const message of context[1].matchAll(/<message[^>]*>([\s\S]*?)<\/message>/g)) {
      const body = message[1];
      const source = /<source>([\s\S]*?)<\/source>/.exec(body);
      const translation = /<translation(?:\s+type="([a-z]+)")?\s*(?:\/>|>([\s\S]*?)<\/translation>)/.exec(body);
      if (!source || !translation) throw new Error(`${file}: a message of ${contextName} without source or translation`);
      // A text with plural forms (the editor's byte counts) has each form apart; the page uses none.
      const forms = [...(translation[2] ?? '').matchAll(/<numerusform>([\s\S]*?)<\/numerusform>/g)];
      messages.push({
        context: contextName,
        source: unescapeXml(source[1], file),
        translation: forms.length > 0 ? '' : unescapeXml(translation[2] ?? '', file),
        type: translation[1] ?? '',
        ...(forms.length > 0 ? { forms: forms.map((f) => unescapeXml(f[1], file)) } : {}),
      });
    }
  }
  return messages;
}

// The names the page uses: SHARED (name -> [context, source] of the editor's) and OWN (name ->
// [OfflinePage, source]).
export function readPageTexts(root) {
  const code = readFileSync(join(root, 'web', 'src', 'page-texts.js'), 'utf8');
  const sandbox = { QT_TRANSLATE_NOOP: (context, source) => [context, source] };
  const { SHARED, OWN } = vm.runInNewContext(code + '\n;({ SHARED, OWN })', sandbox, { filename: 'page-texts.js' });
  for (const [name, [context]] of Object.entries(OWN))
    if (context !== OWN_CONTEXT) throw new Error(`page-texts.js: ${name} is not in the context ${OWN_CONTEXT}`);
  const both = Object.keys(SHARED).filter((name) => name in OWN);
  if (both.length) throw new Error(`page-texts.js: shared and own at once: ${both.join(', ')}`);
  return { shared: SHARED, own: OWN };
}

const placeholders = (text) => (text.match(/%[1-9]/g) ?? []).sort().join(' ');

// { en: {name: text}, de: {...}, ... }: English as the sources say it, and each language from its
// catalogue. Throws when a text is missing, unfinished or loses a placeholder.
export function pageCatalogue(root) {
  const { shared, own } = readPageTexts(root);
  const named = { ...shared, ...own };
  const result = { en: Object.fromEntries(Object.entries(named).map(([name, [, source]]) => [name, source])) };
  for (const language of LANGUAGES) {
    const file = join(root, 'translations', `hush-and-write_${language}.ts`);
    const byKey = new Map(readCatalogue(file).map((m) => [m.context + '\u0004' + m.source, m]));
    const texts = {};
    for (const [name, [context, source]] of Object.entries(named)) {
      const m = byKey.get(context + '\u0004' + source);
      if (!m) throw new Error(`hush-and-write_${language}.ts: no ${context} "${source}" (the page's ${name})`);
      if (m.type !== '' || m.translation === '') throw new Error(`hush-and-write_${language}.ts: ${context} "${source}" is not translated`);
      if (placeholders(m.translation) !== placeholders(source))
        throw new Error(`hush-and-write_${language}.ts: ${context} "${source}" does not keep its placeholders`);
      texts[name] = m.translation;
    }
    result[language] = texts;
  }
  return result;
}
