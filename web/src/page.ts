// The page: Open fills the text from the note, Seal the note from the text, in the editor's order
// of checks and with its messages. Nothing is stored and nothing leaves the page.
import { asciiSameText, isBlank } from './ascii';
import { findCipher, webCryptoAvailable } from './ciphers';
import type { Bytes } from './ciphers';
import { classifyText, KDF_NONE } from './envelope';
import type { NoteStatus, Step } from './envelope';
import { extractNote } from './extract';
import { decodeFile, fileBytes, noteInBytes } from './files';
import { printable } from './printable';
import { readNote } from './reader';
import { openEnvelope, sealNote } from './seal';
import { utf8Length, utf8WithCrlf, withoutBom } from './utf8';
import * as msg from './messages';
import { language, pickLanguage, setLanguage, t } from './messages';
import { famousLinesLine, ratePhrase, strengthLine, NOTE_ITERATIONS } from './strength';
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
const famousLines = byId<HTMLElement>('famous-lines');
const suggested = byId<HTMLElement>('suggested');
const fileInput = byId<HTMLInputElement>('file');
const openButton = byId<HTMLButtonElement>('open');
const sealButton = byId<HTMLButtonElement>('seal');
const status = byId<HTMLElement>('status');
const report = status.querySelector('.report') as HTMLElement;
const message = byId<HTMLElement>('message');
const detail = byId<HTMLElement>('detail');
const saveOpened = byId<HTMLButtonElement>('save-opened');
const announce = byId<HTMLElement>('announce');
const progress = byId<HTMLElement>('progress');
const modeOpen = byId<HTMLButtonElement>('mode-open');
const modeSeal = byId<HTMLButtonElement>('mode-seal');
const textPane = byId<HTMLElement>('text-pane');
const notePane = byId<HTMLElement>('note-pane');

const utf8 = new TextEncoder();
// Strict, as in the editor: a lossy decoding would show a changed text in place of the note; a
// leading U+FEFF is part of the text.
const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

// --- Languages: the reader's first one the page speaks ---

setLanguage(pickLanguage(navigator.languages?.length ? navigator.languages : [navigator.language ?? 'en']));
if (language() !== 'en') {
  document.documentElement.lang = language().replace('_', '-');
  for (const e of document.querySelectorAll<HTMLElement>('[data-t]')) e.textContent = t(e.dataset.t as string);
  for (const e of document.querySelectorAll<HTMLElement>('[data-t-aria-label]')) e.setAttribute('aria-label', t(e.dataset.tAriaLabel as string));
  for (const e of document.querySelectorAll<HTMLElement>('[data-t-placeholder]')) e.setAttribute('placeholder', t(e.dataset.tPlaceholder as string));
}

// --- The two boxes, and what is too large to lay out in them ---

// Laying out a text box of megabytes freezes the page for seconds; above this many characters a
// result is held in memory and shown by its size and first lines, with Copy and Save for all of it.
const LARGE_CHARACTERS = 512 * 1024;
const HEAD_LINES = 12;
const HEAD_LINE_CHARACTERS = 200;

class Box {
  private held: string | null = null;
  private readonly large: HTMLElement;
  private checked: string | null = null;
  private found = false;

  constructor(
    readonly area: HTMLTextAreaElement,
    largeId: string,
    private readonly what: 'LARGE_NOTE' | 'LARGE_TEXT',
  ) {
    this.large = byId(largeId);
    this.large.querySelector('.empty')?.addEventListener('click', () => {
      this.set('');
      changed(this);
      this.area.focus();
    });
    this.area.addEventListener('input', () => {
      // A large text that came some other way than a paste is laid out once, not again at every
      // change of the page around it.
      if (this.area.value.length > LARGE_CHARACTERS) {
        this.set(this.area.value);
        this.focusTarget.focus();
      }
      changed(this);
    });
    // A paste is taken as a large result is, before the text box lays it out: laying out 10 MiB
    // holds the page for seconds.
    this.area.addEventListener('paste', (e) => {
      const pasted = e.clipboardData?.getData('text/plain') ?? '';
      const { value, selectionStart: from, selectionEnd: to } = this.area;
      if (value.length - (to - from) + pasted.length <= LARGE_CHARACTERS) return;
      e.preventDefault();
      this.set(value.slice(0, from) + pasted + value.slice(to));
      this.focusTarget.focus();
      changed(this);
    });
  }

  get value(): string {
    return this.held ?? this.area.value;
  }

  get isHeld(): boolean {
    return this.held !== null;
  }

  // bytes: the size to show, when the caller knows it without encoding the text again.
  set(value: string, bytes?: number): void {
    const large = value.length > LARGE_CHARACTERS;
    this.held = large ? value : null;
    this.area.value = large ? '' : value;
    this.area.hidden = large;
    this.large.hidden = !large;
    if (!large) return;
    const size = bytes ?? utf8Length(value);
    const mb = (size / 1e6).toLocaleString(language().replace('_', '-'), { maximumFractionDigits: 1 });
    (this.large.querySelector('.large-what') as HTMLElement).textContent = t(this.what, t('MEGABYTES', mb));
    const head = value.slice(0, HEAD_LINES * (HEAD_LINE_CHARACTERS + 2)).split(/\r\n|\r|\n/).slice(0, HEAD_LINES);
    (this.large.querySelector('.large-head') as HTMLElement).textContent = head
      .map((line) => (line.length > HEAD_LINE_CHARACTERS ? line.slice(0, HEAD_LINE_CHARACTERS) + '…' : line))
      .join('\n');
  }

  // Where the focus goes once the box was filled.
  get focusTarget(): HTMLElement {
    return this.held !== null ? (this.large.querySelector('.large-head') as HTMLElement) : this.area;
  }

  // Whether the box holds a note, maybe inside an e-mail; looked for once for each text.
  get holdsNote(): boolean {
    const value = this.value;
    if (value !== this.checked) {
      this.found = extractNote(withoutBom(value)).location.found;
      this.checked = value;
    }
    return this.found;
  }
}

const textBox = new Box(text, 'text-large', 'LARGE_TEXT');
const noteBox = new Box(note, 'note-large', 'LARGE_NOTE');

function describe(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

// What an action ends with: an empty message after success, with the box it filled; the message
// of a refusal or failure, with the reader's detail as haw open prints it; or null when the user
// called it off.
interface Result {
  readonly message: string;
  readonly detail?: string;
  readonly filled?: Box;
  readonly said?: string;
  readonly opened?: Bytes; // plaintext that is no text, to be saved as a file
}
type Outcome = Result | null;

const refuse = (message: string): Result => ({ message });

// A wrong phrase and an altered note look alike to the cipher; its detail adds nothing.
function refuseNote(status: NoteStatus, why: string): Result {
  return { message: msg.noteStatusMessage(status), detail: status === 'nsWrongPhrase' ? '' : why };
}

// The box the user changed last, which Enter in the phrase box takes as the one meant.
let lastChanged: Box | null = null;
// The name of the file the note box was filled from, while it holds that file's text.
let noteFileName: string | null = null;

// After every change of a box's content, by the user or by an action.
function changed(box: Box): void {
  lastChanged = box;
  if (box === noteBox) noteFileName = null;
  if (phrase.value !== '') typedPhrase();
}

function fill(box: Box, value: string, bytes?: number): void {
  box.set(value, bytes);
  changed(box);
}

// After the next frame is drawn; a timer stands in where the browser draws no frames.
function nextPaint(): Promise<void> {
  return new Promise((resolve) => {
    const timer = window.setTimeout(resolve, 200);
    requestAnimationFrame(() =>
      window.setTimeout(() => {
        window.clearTimeout(timer);
        resolve();
      }, 0),
    );
  });
}

const STEP_WORDS: Readonly<Record<Step, string>> = { derive: 'DERIVING', deriveAgain: 'DERIVING_FORM', decrypt: 'DECRYPTING', encrypt: 'ENCRYPTING' };

// Names the step under way. Before work that holds the page (a large text), the words are drawn
// first.
async function say(words: string, large: boolean): Promise<void> {
  progress.textContent = t(words);
  if (large) await nextPaint();
}

async function openNoteAction(): Promise<Outcome> {
  // A note pasted into the text box is what there is to open: it moves to the note box first.
  if (isBlank(noteBox.value) && textBox.holdsNote) {
    const moved = textBox.value;
    fill(textBox, '');
    fill(noteBox, moved);
  }
  const value = noteBox.value;
  if (isBlank(value)) return refuse(t('NO_TEXT_TO_DECRYPT'));
  const large = value.length > LARGE_CHARACTERS;
  await say('READING', large);
  // As haw open does, the note may sit inside an e-mail, quoted or not.
  const read = readNote(extractNote(withoutBom(value)).note);
  // Without Web Crypto the reader finds no AES; the cause is where the page was opened from.
  if (read.status === 'nsNoProvider' && !webCryptoAvailable()) return refuse(t('NEEDS_SECURE_CONTEXT'));
  if (!read.envelope) return refuseNote(read.status, read.detail);
  const needsPhrase = !asciiSameText(read.envelope.kdf, KDF_NONE);
  if (needsPhrase && !webCryptoAvailable()) return refuse(t('NEEDS_SECURE_CONTEXT'));
  const phraseBytes = needsPhrase ? utf8.encode(phrase.value) : new Uint8Array(0);
  try {
    // An empty phrase never sealed a phrase note: ask for it instead of deriving a key in vain.
    if (needsPhrase && phraseBytes.length === 0) {
      phrase.focus();
      return refuse(t('PROMPT_OPEN'));
    }
    let opened;
    try {
      opened = await openEnvelope(read.envelope, phraseBytes, { step: (step) => say(STEP_WORDS[step], large) });
    } catch (e) {
      return refuse(msg.errorBoxText(describe(e)));
    }
    if (!opened.plain) return refuseNote(opened.status, opened.detail);
    let plainText;
    try {
      plainText = strictUtf8.decode(opened.plain);
    } catch {
      // Not shown, as in the editor; haw open writes such bytes out, and so may the page.
      return { message: msg.errorBoxText(t('NOT_UTF8')), opened: opened.plain };
    }
    try {
      await say('SHOWING', plainText.length > LARGE_CHARACTERS);
      fill(textBox, plainText, opened.plain.length);
    } finally {
      opened.plain.fill(0);
    }
    return { message: '', filled: textBox, said: t('SAID_OPEN') };
  } finally {
    phraseBytes.fill(0);
  }
}

async function sealTextAction(): Promise<Outcome> {
  const value = textBox.value;
  if (isBlank(value)) return refuse(t('NO_TEXT_TO_ENCRYPT'));
  const withPhrase = !scramble.checked;
  // PBKDF2 and AES come from Web Crypto; only a scrambled ChaCha20-Poly1305 note does without.
  if (!webCryptoAvailable() && (withPhrase || findCipher(cipher.value)?.provider !== 'CHACHA20_POLY1305')) return refuse(t('NEEDS_SECURE_CONTEXT'));
  if (classifyText(value) !== 'tkPlain' && !window.confirm(t('ALREADY_ENCRYPTED'))) return null;
  const phraseBytes = withPhrase ? utf8.encode(phrase.value) : new Uint8Array(0);
  try {
    if (withPhrase && phraseBytes.length === 0) return refuse(t('PHRASE_REQUIRED'));
    if (withPhrase && phrase2.value !== phrase.value) return refuse(t('PHRASES_DIFFER'));
    const large = value.length > LARGE_CHARACTERS;
    // Sealed with CR LF line breaks, as the editor seals, whatever breaks the text box reports.
    const plain = utf8WithCrlf(value);
    try {
      const sealed = await sealNote(plain, phraseBytes, NOTE_ITERATIONS, cipher.value, { step: (step) => say(STEP_WORDS[step], large) });
      await say('SHOWING', sealed.length > LARGE_CHARACTERS);
      fill(noteBox, sealed, sealed.length);
    } catch (e) {
      return refuse(t('CANNOT_ENCRYPT') + describe(e));
    } finally {
      plain.fill(0);
    }
    return { message: '', filled: noteBox, said: t('SAID_SEALED') };
  } finally {
    phraseBytes.fill(0);
  }
}

// A note goes into the note box, anything else into the text box, as text the editor would open.
// A file the editor would not open as text may still hold a note, as haw open finds it in any
// bytes: the note alone goes into the note box.
async function openFileAction(file: File): Promise<Outcome> {
  await say('READING_FILE', file.size > LARGE_CHARACTERS);
  const data = new Uint8Array(await file.arrayBuffer());
  let size = data.length;
  let text: string;
  try {
    const decoded = decodeFile(printable(file.name), data);
    if ('text' in decoded) {
      text = decoded.text;
    } else {
      const note = noteInBytes(data);
      if (note === null) return refuse(translateFileRefusal(decoded.message));
      text = note;
      size = note.length;
    }
  } finally {
    data.fill(0);
  }
  const isNote = extractNote(text).location.found;
  const box = isNote ? noteBox : textBox;
  if (box.value !== '' && !window.confirm(t('REPLACE_TEXT'))) return null;
  setMode(isNote ? 'open' : 'seal');
  await say('SHOWING', text.length > LARGE_CHARACTERS);
  fill(box, text, size);
  if (isNote) noteFileName = file.name;
  return { message: '', filled: box, said: t('SAID_FILE') };
}

// The editor translates the start of a file refusal, not the reason after the name.
function translateFileRefusal(message: string): string {
  return message.startsWith(msg.CANNOT_READ) ? t('CANNOT_READ') + message.slice(msg.CANNOT_READ.length) : message;
}

// --- What the page says: the message with its detail, and the words for a screen reader ---

// Plaintext that is not UTF-8, while the message about it stands.
let openedBytes: Bytes | null = null;
const OPENED_NAME = 'opened.bin';

// The name to save opened bytes under: the note's file without ".haw", where it had one.
function openedName(): string {
  const m = noteFileName === null ? null : /^(.+)\.haw$/i.exec(noteFileName);
  return m ? m[1] : OPENED_NAME;
}

// The message box and what goes with it. The space it takes is kept while it is empty (page.css),
// so that nothing below it moves when a message comes or goes.
function showReport(words: string, why = '', opened: Bytes | null = null): void {
  openedBytes?.fill(0);
  openedBytes = opened;
  message.textContent = words;
  detail.textContent = why;
  report.classList.toggle('shown', words !== '');
  saveOpened.hidden = opened === null;
  saveOpened.textContent = opened ? t('SAVE_OPENED', printable(openedName())) : '';
}

let spoken = 0;

// Emptied first and filled once the page is drawn, so that the same words said twice are heard
// twice.
function speak(words: string): void {
  const turn = ++spoken;
  announce.textContent = '';
  if (words !== '')
    void nextPaint().then(() => {
      if (turn === spoken) announce.textContent = words;
    });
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
  showReport('');
  speak('');
  let outcome: Outcome;
  try {
    outcome = await action();
  } catch (e) {
    outcome = refuse(msg.errorBoxText(describe(e)));
  } finally {
    if (clearsPhrase) {
      phrase.value = '';
      phrase2.value = '';
      suggestion = '';
      updateStrength();
    }
  }
  const failed = outcome !== null && outcome.message !== '';
  progress.textContent = '';
  showReport(outcome?.message ?? '', failed && outcome?.detail ? t('DETAIL', printable(outcome.detail)) : '', outcome?.opened ?? null);
  if (outcome?.filled) {
    const filled = outcome.filled;
    if (!filled.isHeld) {
      filled.area.setSelectionRange(0, 0);
      filled.area.scrollTop = 0;
    }
    filled.focusTarget.focus();
    filled.focusTarget.scrollIntoView({ block: 'nearest' });
  }
  // Busy until the result is on the screen.
  await nextPaint();
  openButton.disabled = sealButton.disabled = false;
  document.body.removeAttribute('aria-busy');
  running = false;
  document.body.dataset.state = failed ? 'error' : 'done';
  // A disabled button loses the focus to the page; an action that asked for the phrase moved it.
  if ((document.activeElement === document.body || document.activeElement === null) && focused instanceof HTMLElement) focused.focus();
  // On a phone the message stands below the button that was pressed, maybe off the screen.
  if (failed && document.activeElement !== phrase) report.scrollIntoView({ block: 'nearest' });
  if (outcome?.said) speak(outcome.said);
}

// The editor copies with CR LF line breaks; a text box reports LF.
async function copyField(field: Box, button: HTMLButtonElement): Promise<void> {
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
  button.textContent = t('COPIED');
  speak(t('COPIED_SAID'));
  setTimeout(() => {
    button.textContent = label;
  }, 1500);
}

// A download from memory: a blob: URL is no request, and it is revoked once the download began.
function download(data: Blob, name: string): void {
  const url = URL.createObjectURL(data);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
  speak(t('SAID_SAVED', printable(name)));
}

function saveField(field: Box, name: string): void {
  if (field.value === '') {
    showReport(t('NOTHING_TO_SAVE'));
    document.body.dataset.state = 'error';
    return;
  }
  download(new Blob([fileBytes(field.value)], { type: 'text/plain;charset=utf-8' }), name);
  showReport('');
  document.body.dataset.state = 'done';
}

// The opened bytes as they are; the message that they are no text stays.
function saveOpenedBytes(): void {
  if (openedBytes) download(new Blob([openedBytes], { type: 'application/octet-stream' }), openedName());
}

// What Suggest put in the phrase box, until the phrase is changed or emptied.
let suggestion = '';

// Whether the phrase is typed to open the note rather than to seal the text: when the note box
// holds a note and the text box is empty or older than the note, or the note box is empty and the
// text box holds a note. A suggested phrase is for sealing; on a narrow screen the chosen task
// decides. Enter in the phrase box then opens, and the phrase is not rated.
function phraseOpens(): boolean {
  if (narrow.matches) return mode() === 'open';
  if (suggestion !== '' && phrase.value === suggestion) return false;
  if (isBlank(noteBox.value)) return textBox.holdsNote;
  return noteBox.holdsNote && (isBlank(textBox.value) || lastChanged !== textBox);
}

// The editor rates a phrase for a new note as it is typed; not while scrambling, nor a phrase
// typed to open a note. Suggested words are shown one by one, as they do not fit the box.
let strengthTimer = 0;

function updateStrength(): void {
  window.clearTimeout(strengthTimer);
  const rating = !scramble.checked && phrase.value !== '' && !phraseOpens() ? ratePhrase(phrase.value, suggestion) : null;
  strength.textContent = rating ? strengthLine(rating) : '';
  famousLines.textContent = rating ? famousLinesLine(rating) : '';
  strength.hidden = !rating;
  famousLines.hidden = famousLines.textContent === '';
  const words = !scramble.checked && suggestion !== '' && phrase.value === suggestion ? suggestion.split(' ') : [];
  suggested.replaceChildren(
    ...words.flatMap((word, i) => {
      const e = document.createElement('span');
      e.className = 'word';
      e.textContent = word;
      return i === 0 ? [e] : [' ', e];
    }),
  );
  suggested.hidden = words.length === 0;
}

// zxcvbn takes up to a second over a long phrase full of digits and symbols: it waits for a pause.
function typedPhrase(): void {
  window.clearTimeout(strengthTimer);
  if (suggestion !== '' && phrase.value !== suggestion) suggestion = '';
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
  phrase.value = phrase2.value = suggestion = suggestPhrase();
  setShowPhrase(true);
  updateStrength();
  phrase.focus();
}

// Enter in the phrase box opens the note the phrase is for; a phrase for sealing goes on to the
// second box.
function phraseEnter(): void {
  if (phraseOpens()) void run(openNoteAction);
  else if (!phrase2.disabled) phrase2.focus();
}

// --- On a narrow screen: one task at a time ---

// Opening comes first, with the note box before the text box, in the document as on the screen,
// so that the keyboard goes the same way as the eye. Phrase again, the cipher and Seal wait for
// the sealing task (page.css).
const narrow = window.matchMedia('(max-width: 820px)');
type Mode = 'open' | 'seal';

function mode(): Mode {
  return document.body.dataset.mode === 'seal' ? 'seal' : 'open';
}

// The message stands between the two panes, under the button that was pressed.
function arrangePanes(): void {
  const [first, second] = narrow.matches && mode() === 'open' ? [notePane, textPane] : [textPane, notePane];
  if (status.previousElementSibling !== first) status.before(first);
  if (status.nextElementSibling !== second) status.after(second);
}

function setMode(next: Mode): void {
  document.body.dataset.mode = next;
  modeOpen.setAttribute('aria-pressed', String(next === 'open'));
  modeSeal.setAttribute('aria-pressed', String(next === 'seal'));
  arrangePanes();
  updateStrength();
}

function filesOf(e: DragEvent): boolean {
  return e.dataTransfer?.types.includes('Files') ?? false;
}

openButton.addEventListener('click', () => void run(openNoteAction));
sealButton.addEventListener('click', () => void run(sealTextAction));
byId<HTMLButtonElement>('copy-text').addEventListener('click', (e) => void copyField(textBox, e.currentTarget as HTMLButtonElement));
byId<HTMLButtonElement>('copy-note').addEventListener('click', (e) => void copyField(noteBox, e.currentTarget as HTMLButtonElement));
byId<HTMLButtonElement>('save-text').addEventListener('click', () => saveField(textBox, 'text.txt'));
byId<HTMLButtonElement>('save-note').addEventListener('click', () => saveField(noteBox, 'note.haw'));
saveOpened.addEventListener('click', saveOpenedBytes);
// Another task: what was said about the last one goes.
for (const [button, next] of [
  [modeOpen, 'open'],
  [modeSeal, 'seal'],
] as const) {
  button.addEventListener('click', () => {
    if (mode() !== next && !running) showReport('');
    setMode(next);
  });
}
narrow.addEventListener('change', () => {
  arrangePanes();
  updateStrength();
});
suggestButton.addEventListener('click', suggest);
scramble.addEventListener('change', updateScramble);
showPhrase.addEventListener('change', () => setShowPhrase(showPhrase.checked));
phrase.addEventListener('input', typedPhrase);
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
setMode('open');
document.body.dataset.ready = 'true';
