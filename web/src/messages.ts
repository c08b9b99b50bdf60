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
