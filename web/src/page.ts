// The page: Open fills the text from the note, Seal the note from the text, in the editor's order
// of checks and with its messages. Nothing is stored and nothing leaves the page.
import { webCryptoAvailable } from './ciphers';
import { decodeFile, fileBytes } from './files';
import { classifyText, extractNote, findCipher, isBlank, openEnvelope, readNote, sealNote, withoutBom, KDF_NONE, asciiSameText } from './format';
import type { NoteStatus } from './format';
import * as msg from './messages';
import { estimatePhraseStrength, strengthLine, NOTE_ITERATIONS } from './strength';
import { suggestPhrase } from './words';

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
const suggestButton = byId<HTMLButtonElement>('suggest');
const strength = byId<HTMLElement>('strength');
const fileInput = byId<HTMLInputElement>('file');
const openButton = byId<HTMLButtonElement>('open');
const sealButton = byId<HTMLButtonElement>('seal');
const message = byId<HTMLElement>('message');
const detail = byId<HTMLElement>('detail');
const announce = byId<HTMLElement>('announce');

const utf8 = new TextEncoder();
// Strict, as in the editor: a lossy decoding would show a changed text in place of the note; a
// leading U+FEFF is part of the text.
const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

function describe(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

// What an action ends with: an empty message after success, with the box it filled; the message
// of a refusal or failure, with the reader's detail as haw open prints it; or null when the user
// called it off.
interface Result {
  readonly message: string;
  readonly detail?: string;
  readonly filled?: HTMLTextAreaElement;
  readonly said?: string;
}
type Outcome = Result | null;

const refuse = (message: string): Result => ({ message });

// A wrong phrase and an altered note look alike to the cipher; its detail adds nothing.
function refuseNote(status: NoteStatus, why: string): Result {
  return { message: msg.noteStatusMessage(status), detail: status === 'nsWrongPhrase' ? '' : why };
}

// The box the user changed last, which Enter in the phrase box takes as the one meant.
let lastChanged: HTMLTextAreaElement | null = null;

function fill(box: HTMLTextAreaElement, value: string): void {
  box.value = value;
  lastChanged = box;
}

async function openNoteAction(): Promise<Outcome> {
  const value = note.value;
  if (isBlank(value)) return refuse(msg.NO_TEXT_TO_DECRYPT);
  // As haw open does, the note may sit inside an e-mail, quoted or not.
  const read = readNote(extractNote(withoutBom(value)).note);
  // Without Web Crypto the reader finds no AES; the cause is where the page was opened from.
  if (read.status === 'nsNoProvider' && !webCryptoAvailable()) return refuse(msg.NEEDS_SECURE_CONTEXT);
  if (!read.envelope) return refuseNote(read.status, read.detail);
  const needsPhrase = !asciiSameText(read.envelope.kdf, KDF_NONE);
  if (needsPhrase && !webCryptoAvailable()) return refuse(msg.NEEDS_SECURE_CONTEXT);
  const phraseBytes = needsPhrase ? utf8.encode(phrase.value) : new Uint8Array(0);
  try {
    // An empty phrase never sealed a phrase note: ask for it instead of deriving a key in vain.
    if (needsPhrase && phraseBytes.length === 0) {
      phrase.focus();
      return refuse(msg.PROMPT_OPEN);
    }
    let opened;
    try {
      opened = await openEnvelope(read.envelope, phraseBytes);
    } catch (e) {
      return refuse(msg.errorBoxText(describe(e)));
    }
    if (!opened.plain) return refuseNote(opened.status, opened.detail);
    try {
      fill(text, strictUtf8.decode(opened.plain));
    } catch {
      return refuse(msg.errorBoxText(msg.NOT_UTF8));
    } finally {
      opened.plain.fill(0);
    }
    return { message: '', filled: text, said: 'The note is open.' };
  } finally {
    phraseBytes.fill(0);
  }
}

async function sealTextAction(): Promise<Outcome> {
  const value = text.value;
  if (isBlank(value)) return refuse(msg.NO_TEXT_TO_ENCRYPT);
  const withPhrase = !scramble.checked;
  // PBKDF2 and AES come from Web Crypto; only a scrambled ChaCha20-Poly1305 note does without.
  if (!webCryptoAvailable() && (withPhrase || findCipher(cipher.value)?.provider !== 'CHACHA20_POLY1305')) return refuse(msg.NEEDS_SECURE_CONTEXT);
  if (classifyText(value) !== 'tkPlain' && !window.confirm(msg.ALREADY_ENCRYPTED)) return null;
  const phraseBytes = withPhrase ? utf8.encode(phrase.value) : new Uint8Array(0);
  try {
    if (withPhrase && phraseBytes.length === 0) return refuse(msg.PHRASE_REQUIRED);
    if (withPhrase && phrase2.value !== phrase.value) return refuse(msg.PHRASES_DIFFER);
    // Sealed with CR LF line breaks, as the editor seals, whatever breaks the text box reports.
    const plain = utf8.encode(value.replace(/\r\n|\r|\n/g, '\r\n'));
    try {
      fill(note, await sealNote(plain, phraseBytes, NOTE_ITERATIONS, cipher.value));
    } catch (e) {
      return refuse(msg.CANNOT_ENCRYPT + describe(e));
    } finally {
      plain.fill(0);
    }
    return { message: '', filled: note, said: 'The note is sealed.' };
  } finally {
    phraseBytes.fill(0);
  }
}

// A note goes into the note box, anything else into the text box, as text the editor would open.
async function openFileAction(file: File): Promise<Outcome> {
  const data = new Uint8Array(await file.arrayBuffer());
  let decoded;
  try {
    decoded = decodeFile(file.name, data);
  } finally {
    data.fill(0);
  }
  if ('message' in decoded) return refuse(decoded.message);
  const box = extractNote(decoded.text).location.found ? note : text;
  if (box.value !== '' && !window.confirm(msg.REPLACE_TEXT)) return null;
  fill(box, decoded.text);
  return { message: '', filled: box, said: 'The file is open.' };
}

let running = false;

// Runs one action at a time. Focus stays where it was while the buttons are disabled, and goes to
// the filled box after success.
async function run(action: () => Promise<Outcome>, { clearsPhrase = true } = {}): Promise<void> {
  if (running) return;
  running = true;
  const focused = document.activeElement;
  document.body.dataset.state = 'busy';
  document.body.setAttribute('aria-busy', 'true');
  openButton.disabled = sealButton.disabled = true;
  message.textContent = '';
  detail.textContent = '';
  let outcome: Outcome;
  try {
    outcome = await action();
  } catch (e) {
    outcome = refuse(msg.errorBoxText(describe(e)));
  } finally {
    if (clearsPhrase) {
      phrase.value = '';
      phrase2.value = '';
      updateStrength();
    }
    openButton.disabled = sealButton.disabled = false;
    document.body.removeAttribute('aria-busy');
    running = false;
  }
  const failed = outcome !== null && outcome.message !== '';
  message.textContent = outcome?.message ?? '';
  detail.textContent = failed && outcome?.detail ? msg.DETAIL + outcome.detail : '';
  document.body.dataset.state = failed ? 'error' : 'done';
  // A disabled button loses the focus to the page; an action that asked for the phrase moved it.
  if ((document.activeElement === document.body || document.activeElement === null) && focused instanceof HTMLElement) focused.focus();
  if (outcome?.filled) {
    outcome.filled.setSelectionRange(0, 0);
    outcome.filled.scrollTop = 0;
    outcome.filled.focus();
    outcome.filled.scrollIntoView({ block: 'nearest' });
  }
  // On a phone the message stands far above the button that was pressed.
  if (failed && document.activeElement !== phrase) message.scrollIntoView({ block: 'nearest' });
  if (outcome?.said) announce.textContent = outcome.said;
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

// A download from memory: a blob: URL is no request, and it is revoked once the download began.
function saveField(field: HTMLTextAreaElement, name: string): void {
  detail.textContent = '';
  if (field.value === '') {
    message.textContent = msg.NOTHING_TO_SAVE;
    document.body.dataset.state = 'error';
    return;
  }
  const url = URL.createObjectURL(new Blob([fileBytes(field.value)], { type: 'text/plain;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
  message.textContent = '';
  document.body.dataset.state = 'done';
  announce.textContent = `Saved as ${name}.`;
}

// The editor rates a phrase for a new note as it is typed; not while scrambling.
let strengthTimer = 0;

function updateStrength(): void {
  window.clearTimeout(strengthTimer);
  const rated = !scramble.checked && phrase.value !== '';
  strength.textContent = rated ? strengthLine(estimatePhraseStrength(phrase.value)) : '';
  strength.hidden = !rated;
}

// zxcvbn takes up to a second over a long phrase full of digits and symbols: it waits for a pause.
function typedPhrase(): void {
  window.clearTimeout(strengthTimer);
  if (phrase.value === '') updateStrength();
  else strengthTimer = window.setTimeout(updateStrength, 150);
}

function updateScramble(): void {
  scrambleWarning.hidden = !scramble.checked;
  phrase2.disabled = scramble.checked;
  suggestButton.disabled = scramble.checked; // nothing to suggest for a note without a phrase
  updateStrength();
}

function setShowPhrase(show: boolean): void {
  showPhrase.checked = show;
  phrase.type = phrase2.type = show ? 'text' : 'password';
}

// As the editor's Suggest: the phrase is filled in and shown, so that it can be written down.
function suggest(): void {
  phrase.value = phrase2.value = suggestPhrase();
  setShowPhrase(true);
  updateStrength();
  phrase.focus();
}

// Enter in the phrase box opens when the note box holds a note and the text box is empty or older
// than the note; otherwise the phrase is for sealing, and Enter goes on to the second box.
function phraseEnter(): void {
  const hasNote = extractNote(withoutBom(note.value)).location.found;
  if (hasNote && (isBlank(text.value) || lastChanged !== text)) void run(openNoteAction);
  else if (!phrase2.disabled) phrase2.focus();
}

function filesOf(e: DragEvent): boolean {
  return e.dataTransfer?.types.includes('Files') ?? false;
}

openButton.addEventListener('click', () => void run(openNoteAction));
sealButton.addEventListener('click', () => void run(sealTextAction));
byId<HTMLButtonElement>('copy-text').addEventListener('click', (e) => void copyField(text, e.currentTarget as HTMLButtonElement));
byId<HTMLButtonElement>('copy-note').addEventListener('click', (e) => void copyField(note, e.currentTarget as HTMLButtonElement));
byId<HTMLButtonElement>('save-text').addEventListener('click', () => saveField(text, 'text.txt'));
byId<HTMLButtonElement>('save-note').addEventListener('click', () => saveField(note, 'note.haw'));
suggestButton.addEventListener('click', suggest);
scramble.addEventListener('change', updateScramble);
showPhrase.addEventListener('change', () => setShowPhrase(showPhrase.checked));
phrase.addEventListener('input', typedPhrase);
for (const box of [text, note]) box.addEventListener('input', () => (lastChanged = box));
fileInput.addEventListener('change', () => {
  const file = fileInput.files?.[0];
  // Emptied, so that choosing the same file again is a change too.
  fileInput.value = '';
  if (file) void run(() => openFileAction(file), { clearsPhrase: false });
});
// A file dropped anywhere, a text box included, is opened instead of replacing the page.
window.addEventListener('dragover', (e) => {
  if (!filesOf(e)) return;
  e.preventDefault();
  if (e.dataTransfer) e.dataTransfer.dropEffect = 'copy';
});
window.addEventListener('drop', (e) => {
  if (!filesOf(e)) return;
  e.preventDefault();
  const file = e.dataTransfer?.files[0];
  if (file) void run(() => openFileAction(file), { clearsPhrase: false });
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
for (const [field, onEnter] of [
  [phrase, phraseEnter],
  [phrase2, () => void run(sealTextAction)],
] as const) {
  field.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && !e.isComposing && !e.shiftKey && !e.altKey) {
      e.preventDefault();
      onEnter();
    }
  });
}
updateScramble();
document.body.dataset.ready = 'true';
