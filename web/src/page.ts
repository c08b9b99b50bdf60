// The page: Open fills the text from the note, Seal the note from the text, in the editor's order
// of checks and with its messages. Nothing is stored and nothing leaves the page.
import { classifyText, extractNote, isBlank, openEnvelope, readNote, sealNote, withoutBom, KDF_NONE, asciiSameText } from './format';
import * as msg from './messages';

// Every note sealed with a phrase uses this count, as in the editor.
const NOTE_ITERATIONS = 600000;

function byId<T extends HTMLElement>(id: string): T {
  const e = document.getElementById(id);
  if (!e) throw new Error('missing #' + id);
  return e as T;
}

const text = byId<HTMLTextAreaElement>('text');
const note = byId<HTMLTextAreaElement>('note');
const phrase = byId<HTMLInputElement>('phrase');
const phrase2 = byId<HTMLInputElement>('phrase2');
const cipher = byId<HTMLSelectElement>('cipher');
const scramble = byId<HTMLInputElement>('scramble');
const showPhrase = byId<HTMLInputElement>('show-phrase');
const scrambleWarning = byId<HTMLElement>('scramble-warning');
const openButton = byId<HTMLButtonElement>('open');
const sealButton = byId<HTMLButtonElement>('seal');
const message = byId<HTMLElement>('message');
const announce = byId<HTMLElement>('announce');

const utf8 = new TextEncoder();
// Strict, as in the editor: a lossy decoding would show a changed text in place of the note; a
// leading U+FEFF is part of the text.
const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

function describe(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

// What an action ends with: '' after success, the message of a refusal or failure, or null when
// the user called it off.
type Outcome = string | null;

async function openNoteAction(): Promise<Outcome> {
  const value = note.value;
  if (isBlank(value)) return msg.NO_TEXT_TO_DECRYPT;
  // As haw open does, the note may sit inside an e-mail, quoted or not.
  const read = readNote(extractNote(withoutBom(value)).note);
  if (!read.envelope) return msg.noteStatusMessage(read.status);
  const needsPhrase = !asciiSameText(read.envelope.kdf, KDF_NONE);
  const phraseBytes = needsPhrase ? utf8.encode(phrase.value) : new Uint8Array(0);
  try {
    // An empty phrase never sealed a phrase note: ask for it instead of deriving a key in vain.
    if (needsPhrase && phraseBytes.length === 0) {
      phrase.focus();
      return msg.PROMPT_OPEN;
    }
    let opened;
    try {
      opened = await openEnvelope(read.envelope, phraseBytes);
    } catch (e) {
      return msg.errorBoxText(describe(e));
    }
    if (!opened.plain) return msg.noteStatusMessage(opened.status);
    try {
      text.value = strictUtf8.decode(opened.plain);
    } catch {
      return msg.errorBoxText(msg.NOT_UTF8);
    } finally {
      opened.plain.fill(0);
    }
    return '';
  } finally {
    phraseBytes.fill(0);
  }
}

async function sealTextAction(): Promise<Outcome> {
  const value = text.value;
  if (isBlank(value)) return msg.NO_TEXT_TO_ENCRYPT;
  if (classifyText(value) !== 'tkPlain' && !window.confirm(msg.ALREADY_ENCRYPTED)) return null;
  const withPhrase = !scramble.checked;
  const phraseBytes = withPhrase ? utf8.encode(phrase.value) : new Uint8Array(0);
  try {
    if (withPhrase && phraseBytes.length === 0) return msg.PHRASE_REQUIRED;
    if (withPhrase && phrase2.value !== phrase.value) return msg.PHRASES_DIFFER;
    // Sealed with CR LF line breaks, as the editor seals, whatever breaks the text box reports.
    const plain = utf8.encode(value.replace(/\r\n|\r|\n/g, '\r\n'));
    try {
      note.value = await sealNote(plain, phraseBytes, NOTE_ITERATIONS, cipher.value);
    } catch (e) {
      return msg.CANNOT_ENCRYPT + describe(e);
    } finally {
      plain.fill(0);
    }
    return '';
  } finally {
    phraseBytes.fill(0);
  }
}

let running = false;

async function run(action: () => Promise<Outcome>): Promise<void> {
  if (running) return;
  running = true;
  document.body.dataset.state = 'busy';
  document.body.setAttribute('aria-busy', 'true');
  openButton.disabled = sealButton.disabled = true;
  message.textContent = '';
  let outcome: Outcome;
  try {
    outcome = await action();
  } catch (e) {
    outcome = msg.errorBoxText(describe(e));
  } finally {
    phrase.value = '';
    phrase2.value = '';
    openButton.disabled = sealButton.disabled = false;
    document.body.removeAttribute('aria-busy');
    running = false;
  }
  message.textContent = outcome ?? '';
  document.body.dataset.state = outcome ? 'error' : 'done';
  // On a phone the message stands far above the button that was pressed.
  if (outcome && document.activeElement !== phrase) message.scrollIntoView({ block: 'nearest' });
  if (outcome === '') announce.textContent = action === openNoteAction ? 'The note is open.' : 'The note is sealed.';
}

// The editor copies with CR LF line breaks; a text box reports LF.
async function copyField(field: HTMLTextAreaElement, button: HTMLButtonElement): Promise<void> {
  const value = field.value.replace(/\r\n|\r|\n/g, '\r\n');
  try {
    await navigator.clipboard.writeText(value);
  } catch {
    // Some browsers refuse the clipboard API to pages opened from a file.
    document.addEventListener(
      'copy',
      (e) => {
        e.clipboardData?.setData('text/plain', value);
        e.preventDefault();
      },
      { once: true },
    );
    document.execCommand('copy');
  }
  const label = button.textContent;
  button.textContent = 'Copied';
  announce.textContent = 'Copied.';
  setTimeout(() => {
    button.textContent = label;
  }, 1500);
}

function updateScramble(): void {
  scrambleWarning.hidden = !scramble.checked;
  phrase2.disabled = scramble.checked;
}

openButton.addEventListener('click', () => void run(openNoteAction));
sealButton.addEventListener('click', () => void run(sealTextAction));
byId<HTMLButtonElement>('copy-text').addEventListener('click', (e) => void copyField(text, e.currentTarget as HTMLButtonElement));
byId<HTMLButtonElement>('copy-note').addEventListener('click', (e) => void copyField(note, e.currentTarget as HTMLButtonElement));
scramble.addEventListener('change', updateScramble);
showPhrase.addEventListener('change', () => {
  phrase.type = phrase2.type = showPhrase.checked ? 'text' : 'password';
});
// Ctrl+Enter (Cmd+Enter) acts on the field it is pressed in.
for (const [field, action] of [
  [text, sealTextAction],
  [note, openNoteAction],
] as const) {
  field.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      void run(action);
    }
  });
}
updateScramble();
document.body.dataset.ready = 'true';
