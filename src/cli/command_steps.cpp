/*
 * Steps the commands share: getting a phrase, checking a cipher and refusing a note that cannot be
 * read. AskPhrase is the one way in for a phrase; AskNewPhrase adds the checks for sealing and
 * AskOpenPhrase those for opening. A step that cannot succeed ends in Fail, which does not return,
 * so callers go on without testing a result.
 */
#include "cli/command_steps.h"

#include "cli/cmd_phrase.h"
#include "cli/phrase.h"
#include "cli/report.h"
#include "common/ascii.h"
#include "common/note_policy.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/phrase_forms.h"

namespace haw::cli {

namespace {

[[noreturn]] void PhraseTooLong() {
    Fail(TExitCode::ecFailed, "The phrase is longer than " + std::to_string(MaxPhraseChars) +
                                  " characters, the most the editor takes.");
}

// Error is taken by reference because callers fill it in the same call that passes it: a copy
// might be made before the read had written its message.
void CheckPhraseLine(TPhraseLine Result, const std::string& Error) {
    switch (Result) {
    case TPhraseLine::plOk:
        return;
    case TPhraseLine::plTooLong:
        PhraseTooLong();
    case TPhraseLine::plFailed:
        break;
    }
    Fail(TExitCode::ecIoError, "The phrase could not be read: " + Error);
}

bool FromTerminal(const TCliOptions& Options) noexcept {
    return !Options.PhraseFile && !Options.PhraseFd;
}

} // namespace

std::string Prompt(const char* Text) {
    return std::string(Text) + ' ';
}

// A phrase file wins over a descriptor, and the terminal is asked only when neither is given;
// Prompt is used only there. On return Phrase holds what was read, which may still be empty, so
// each caller decides what an empty one means.
void AskPhrase(const TCliOptions& Options, std::string_view Prompt, SecretString& Phrase) {
    std::string Error;
    if (Options.PhraseFile)
        return CheckPhraseLine(ReadPhraseFile(*Options.PhraseFile, Phrase, Error), Error);
    if (Options.PhraseFd) {
        const int Fd = *Options.PhraseFd;
        return CheckPhraseLine(
            ReadPhraseLine(Fd, "descriptor " + std::to_string(Fd), Phrase, Error), Error);
    }
    switch (AskTerminalPhrase(Prompt, Phrase, Error)) {
    case TPromptResult::prOk:
        return;
    case TPromptResult::prNoTerminal:
        Fail(TExitCode::ecUsage,
             "there is no terminal to ask for the phrase; use --phrase-file or --phrase-fd");
    case TPromptResult::prCancelled:
        Fail(TExitCode::ecFailed, "no phrase was entered");
    case TPromptResult::prTooLong:
        PhraseTooLong();
    case TPromptResult::prFailed:
        break;
    }
    Fail(TExitCode::ecIoError, "The phrase could not be read: " + Error);
}

// An unknown name is a usage error, while a known cipher this machine cannot run is a failure.
// Seal calls this first, before it opens the input or asks for a phrase.
void RefuseUnusableCipher(const std::string& Cipher) {
    // The words SealNote would use.
    if (!IsKnownCipher(Cipher))
        Fail(TExitCode::ecUsage, msg::CannotEncrypt + ("Unknown cipher: " + Cipher),
             "'haw ciphers' lists the ciphers of this machine.");
    if (!IsCipherAvailable(Cipher))
        Fail(TExitCode::ecFailed,
             msg::CannotEncrypt + ("This machine has no provider for " + Cipher));
}

// A note the editor could not open is no use, so the editor's limits apply.
void AskNewPhrase(const TCliOptions& Options, SecretString& Phrase, std::string_view WhenEmpty) {
    AskPhrase(Options, Prompt(msg::PromptEnter), Phrase);
    // Judged before the confirmation, so a phrase that will be refused is not typed a second time.
    switch (CheckNewPhrase(Phrase)) {
    case TPhraseVerdict::pvOk:
        break;
    case TPhraseVerdict::pvEmpty:
        Fail(TExitCode::ecFailed, std::string(WhenEmpty));
    case TPhraseVerdict::pvNotUtf8:
        Fail(TExitCode::ecFailed, "The phrase is not valid UTF-8 text.");
    case TPhraseVerdict::pvTooLong:
        PhraseTooLong();
    }
    // The phrase as given, its NFC form and its NFD form make three only when all differ; a phrase
    // already in one of them gives at most two.
    if (TPhraseForms(Phrase).Count() > 2)
        Complain("The phrase is in neither Unicode form (NFC or NFD): the note is sealed with it "
                 "as given, and typed in either form it will not open the note.");
    WarnIfWeakPhrase(Options, Phrase);
    // Only typing needs a second entry to catch a slip; a phrase from a file or descriptor is
    // taken as read.
    if (!FromTerminal(Options))
        return;
    SecretString Again = MakeSecretString();
    AskPhrase(Options, Prompt(msg::PromptConfirm), Again);
    if (Again != Phrase)
        Fail(TExitCode::ecFailed, msg::PhrasesDiffer);
}

// An empty line from a file or descriptor is no phrase, not a wrong one: no key is derived for
// it.
void AskOpenPhrase(const TCliOptions& Options, const THawEnvelope& Envelope, SecretString& Phrase) {
    // A scrambled note needs no phrase: Phrase stays as the caller made it, and Open builds its
    // opener with that empty string.
    if (AsciiSameText(Envelope.Kdf, KdfNone))
        return;
    AskPhrase(Options, Prompt(msg::PromptOpen), Phrase);
    if (Phrase.empty())
        Fail(TExitCode::ecFailed, "no phrase was entered");
}

// A wrong phrase has an exit code of its own; every other status shares the one for a text that is
// not a note.
void RefuseUnreadableNote(TNoteStatus Status, const std::string& Detail) {
    const TExitCode Code =
        Status == TNoteStatus::nsWrongPhrase ? TExitCode::ecWrongPhrase : TExitCode::ecNotANote;
    // A wrong phrase and an altered note look alike to the cipher; its detail adds nothing.
    if (!Detail.empty() && Status != TNoteStatus::nsWrongPhrase)
        Fail(Code, NoteStatusMessage(Status), "Detail: " + Detail);
    Fail(Code, NoteStatusMessage(Status));
}

} // namespace haw::cli
