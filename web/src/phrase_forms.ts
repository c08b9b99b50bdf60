// The forms of a phrase a note may have been sealed with, as src/notes/phrase_forms.{h,cpp} has
// them. The same phrase typed on another system may come in another Unicode form ("ë" as one
// code point, or e and a combining diaeresis), so its NFC and NFD forms are tried once the phrase
// as typed fails. Sealing keeps the phrase as typed.
import type { Bytes } from './ciphers';
import type { PhraseForm } from './envelope';

// The NFC and NFD forms of a phrase that is valid UTF-8, each once and only where it differs.
export function otherForms(phrase: Bytes): [PhraseForm, Bytes][] {
  let typed: string;
  try {
    typed = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(phrase);
  } catch {
    return [];
  }
  const forms: [PhraseForm, Bytes][] = [];
  const seen = new Set([typed]);
  for (const form of ['NFC', 'NFD'] as const) {
    const other = typed.normalize(form);
    if (seen.has(other)) continue;
    seen.add(other);
    forms.push([form, new TextEncoder().encode(other)]);
  }
  return forms;
}
