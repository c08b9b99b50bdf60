// The editor's own texts, character for character, so that the page and the editor explain a
// refusal in the same words (web/test/format.test.mjs checks each against the C++ sources).
import type { NoteStatus } from './format';

export const NO_TEXT_TO_ENCRYPT = 'There is no text to encrypt.';
export const ALREADY_ENCRYPTED = 'This text is already encrypted.  Are you sure you want to encrypt it again?';
export const PHRASE_REQUIRED = 'A phrase is required, or tick "Scramble without a phrase".';
export const PHRASES_DIFFER = 'The phrases entered do not match.';
// Followed by the reason.
export const CANNOT_ENCRYPT = 'The text could not be encrypted: ';
export const NO_TEXT_TO_DECRYPT = 'There is no text to decrypt.';
export const PROMPT_OPEN = 'This note is password-protected.  Enter phrase:';
// Shown through errorBoxText, as the editor shows it.
export const NOT_UTF8 = 'The decrypted text is not valid UTF-8';
// Followed by the file's name, ": " and one of the three reasons below.
export const CANNOT_READ = 'The file could not be read: ';
export const FILE_UTF16 = 'the file looks like UTF-16; only UTF-8 is supported';
export const FILE_TRUNCATED_UTF8 = 'the file is not valid UTF-8 (it ends in the middle of a character)';
// Followed by the offset and ")".
export const FILE_INVALID_BYTE_AT = 'the file is not valid UTF-8 (invalid byte at offset ';
export const REPLACE_TEXT = 'Replace existing text with the contents of the selected file?';
export const NOTHING_TO_SAVE = 'There is no text that can be saved.';
// haw open's line under a refusal, followed by the reader's detail.
export const DETAIL = 'Detail: ';
export const SCRAMBLE_WARNING = 'Anyone who has Hush-And-Write can read this.  It hides the text from casual readers and nothing more.';

export const STATUS_MESSAGES: Readonly<Record<Exclude<NoteStatus, 'nsOk'>, string>> = {
  nsNotArmoured: 'The header and footer lines are not present.  This text does not appear to be encrypted.',
  nsBadHeader: 'The header line is not valid.  Unable to decrypt this text.',
  nsNewerVersion: 'This note was written by a newer version of Hush-And-Write.  Upgrade to read it.',
  nsDamaged: 'The note is damaged and could not be read.',
  nsWrongPhrase: 'The phrase is wrong, or the note has been altered.',
  nsNoProvider: 'The note header describes parameters this version cannot use.',
};

export function noteStatusMessage(status: NoteStatus): string {
  return status === 'nsOk' ? '' : STATUS_MESSAGES[status];
}

// The editor's error box ends a message with a full stop unless it ends in punctuation already.
export function errorBoxText(message: string): string {
  return message.length > 0 && message.charCodeAt(message.length - 1) > 0x2e ? message + '.' : message;
}

// The page's own: the editor and haw always have their cryptography. Web Crypto is there only in a
// secure context.
export const NEEDS_SECURE_CONTEXT =
  'This page must be opened from a file or over HTTPS to do this: the browser offers its cryptography only there.';
