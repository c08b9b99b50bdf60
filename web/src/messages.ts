// The page's texts. The editor's own are its texts character for character, so that the page and
// the editor explain a refusal in the same words (web/test/format.test.mjs checks the English
// against the C++ sources); every text comes in each language from the editor's catalogues
// (web/src/page-texts.js names them, web/build.mjs takes them out of translations/*.ts).
import CATALOGUE from 'haw:texts';
import type { NoteStatus } from './envelope';

export type Language = 'en' | 'de' | 'fr' | 'es' | 'pt_BR';
export const LANGUAGES: readonly Language[] = ['en', 'de', 'fr', 'es', 'pt_BR'];
export const TEXTS: Readonly<Record<Language, Readonly<Record<string, string>>>> = CATALOGUE;

// The first of the reader's languages the page speaks; English is one of them, so "en-US, de"
// stays English. A region picks nothing but Brazilian Portuguese: de-AT is German, pt-PT is not
// Brazilian.
export function pickLanguage(tags: readonly string[]): Language {
  for (const tag of tags) {
    const [language, region = ''] = tag.toLowerCase().split(/[-_]/);
    if (language === 'pt') {
      if (region === '' || region === 'br') return 'pt_BR';
      continue;
    }
    if ((LANGUAGES as readonly string[]).includes(language)) return language as Language;
  }
  return 'en';
}

let current: Language = 'en';

export function setLanguage(language: Language): void {
  current = language;
}

export function language(): Language {
  return current;
}

// A text in the page's language; %1... filled from args.
export function t(name: string, ...args: string[]): string {
  const text = TEXTS[current][name];
  if (text === undefined) throw new Error('no text named ' + name);
  return args.length ? text.replace(/%([1-9])/g, (whole, d: string) => args[Number(d) - 1] ?? whole) : text;
}

// The English texts, as the editor's sources hold them.
const en = TEXTS.en;
export const NO_TEXT_TO_ENCRYPT = en.NO_TEXT_TO_ENCRYPT;
export const ALREADY_ENCRYPTED = en.ALREADY_ENCRYPTED;
export const PHRASE_REQUIRED = en.PHRASE_REQUIRED;
export const PHRASES_DIFFER = en.PHRASES_DIFFER;
// Followed by the reason.
export const CANNOT_ENCRYPT = en.CANNOT_ENCRYPT;
export const NO_TEXT_TO_DECRYPT = en.NO_TEXT_TO_DECRYPT;
export const PROMPT_OPEN = en.PROMPT_OPEN;
// Shown through errorBoxText, as the editor shows it.
export const NOT_UTF8 = en.NOT_UTF8;
// Followed by the file's name, ": " and one of the three reasons below.
export const CANNOT_READ = en.CANNOT_READ;
// The editor does not translate these reasons; neither does the page.
export const FILE_UTF16 = 'the file looks like UTF-16; only UTF-8 is supported';
export const FILE_TRUNCATED_UTF8 = 'the file is not valid UTF-8 (it ends in the middle of a character)';
// %1: the offset.
export const FILE_INVALID_BYTE_AT = 'the file is not valid UTF-8 (invalid byte at offset %1)';
export const REPLACE_TEXT = en.REPLACE_TEXT;
export const NOTHING_TO_SAVE = en.NOTHING_TO_SAVE;
// haw open's line under a refusal, followed by the reader's detail.
export const DETAIL = en.DETAIL.replace('%1', '');
export const SCRAMBLE_WARNING = en.SCRAMBLE_WARNING;

const STATUSES = ['nsNotArmoured', 'nsBadHeader', 'nsNewerVersion', 'nsDamaged', 'nsWrongPhrase', 'nsNoProvider'] as const;
export const STATUS_MESSAGES: Readonly<Record<Exclude<NoteStatus, 'nsOk'>, string>> = Object.fromEntries(STATUSES.map((s) => [s, en[s]])) as Record<
  Exclude<NoteStatus, 'nsOk'>,
  string
>;

export function noteStatusMessage(status: NoteStatus): string {
  return status === 'nsOk' ? '' : t(status);
}

// The editor's error box ends a message with a full stop unless it ends in punctuation already.
export function errorBoxText(message: string): string {
  return message.length > 0 && message.charCodeAt(message.length - 1) > 0x2e ? message + '.' : message;
}

// The page's own: the editor and haw always have their cryptography. Web Crypto is there only in a
// secure context.
export const NEEDS_SECURE_CONTEXT = en.NEEDS_SECURE_CONTEXT;
