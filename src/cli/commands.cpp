#include "cli/commands.h"

#include "cli/cmd_edit.h"
#include "cli/cmd_inspect.h"
#include "cli/cmd_phrase.h"
#include "cli/command_steps.h"
#include "cli/io.h"
#include "cli/phrase.h"
#include "cli/report.h"
#include "common/ascii.h"
#include "common/atomic_file.h"
#include "common/fd.h"
#include "common/note_policy.h"
#include "common/secret_memory.h"
#include "common/utf8.h"
#include "common/wipe.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "notes/note_stream.h"
#include "notes/phrase_forms.h"

#include <algorithm>
#include <fcntl.h>
#include <new>
#include <optional>
#include <span>
#include <unistd.h>

namespace haw::cli {

namespace {

// The editor's prompts (the phrase dialog's texts), each followed by a blank for the answer.
std::string Prompt(const char* Text) {
    return std::string(Text) + ' ';
}

int Code(TExitCode C) noexcept {
    return static_cast<int>(C);
}

// The reader's or the opener's refusal: its message, then the detail that names what was wrong.
TExitCode RefuseNote(TNoteStatus Status, const std::string& Detail) {
    Complain(NoteStatusMessage(Status));
    // A wrong phrase and an altered note look alike to the cipher; its detail adds nothing.
    if (!Detail.empty() && Status != TNoteStatus::nsWrongPhrase)
        Complain("Detail: " + Detail);
    return Status == TNoteStatus::nsWrongPhrase ? TExitCode::ecWrongPhrase : TExitCode::ecNotANote;
}

// A missing or unwritable place for OUT, found before a phrase is asked for nothing. What was
// found is kept for the write, so the target is opened only once.
std::optional<TExitCode> CheckOutputOrComplain(const std::string& Path, TWriteTarget& Target) {
    try {
        CheckOutput(Path, Target);
        return std::nullopt;
    } catch (const EHawFileError& E) {
        return WriteFailed(Path, E);
    }
}

// A failure to write met while reading: it must not be taken for a failure to read.
struct EWriteFailed {
    EHawFileError Error;
};

// The input, opened with ReadInput's checks and messages.
std::optional<TExitCode> OpenInputOrComplain(const std::string& Path,
                                             std::optional<TInputPieces>& Input) {
    try {
        Input.emplace(Path);
    } catch (const EHawFileError& E) {
        return ReadFailed(Path, E);
    }
    return std::nullopt;
}

TExitCode PhraseTooLong() {
    Complain("The phrase is longer than " + std::to_string(MaxPhraseChars) +
             " characters, the most the editor takes.");
    return TExitCode::ecFailed;
}

std::optional<TExitCode> PhraseLineRead(TPhraseLine Result, const std::string& Error) {
    switch (Result) {
    case TPhraseLine::plOk:
        return std::nullopt;
    case TPhraseLine::plTooLong:
        return PhraseTooLong();
    case TPhraseLine::plFailed:
        break;
    }
    Complain("The phrase could not be read: " + Error);
    return TExitCode::ecIoError;
}

// The phrase from --phrase-file or --phrase-fd, or typed on the terminal with Prompt.
std::optional<TExitCode> GetPhrase(const TCliOptions& Options, std::string_view Prompt,
                                   SecretString& Phrase) {
    std::string Error;
    if (Options.PhraseFile)
        return PhraseLineRead(ReadPhraseFile(*Options.PhraseFile, Phrase, Error), Error);
    if (Options.PhraseFd) {
        const int Fd = *Options.PhraseFd;
        return PhraseLineRead(ReadPhraseLine(Fd, "descriptor " + std::to_string(Fd), Phrase, Error),
                              Error);
    }
    switch (AskTerminalPhrase(Prompt, Phrase, Error)) {
    case TPromptResult::prOk:
        return std::nullopt;
    case TPromptResult::prNoTerminal:
        Complain("there is no terminal to ask for the phrase; use --phrase-file or --phrase-fd");
        return TExitCode::ecUsage;
    case TPromptResult::prCancelled:
        Complain("no phrase was entered");
        return TExitCode::ecFailed;
    case TPromptResult::prTooLong:
        return PhraseTooLong();
    case TPromptResult::prFailed:
        break;
    }
    Complain("The phrase could not be read: " + Error);
    return TExitCode::ecIoError;
}

// A standard descriptor closed at start holds /dev/null now: still not one the user gave.
bool IsOpen(int Fd) noexcept {
    return !StandardDescriptorWasClosed(Fd) && ::fcntl(Fd, F_GETFD) != -1;
}

// Every descriptor the command line names must be open before anything is opened: a file
// opened later would take a free number, and the phrase or the output would reach that file.
std::optional<TExitCode> RefuseClosedDescriptors(const TCliOptions& Options) {
    if (Options.PhraseFd && !IsOpen(*Options.PhraseFd)) {
        Complain("--phrase-fd " + std::to_string(*Options.PhraseFd) +
                 ": the descriptor is not open");
        return TExitCode::ecUsage;
    }
    for (const std::string* Path :
         {&Options.Input, &Options.Output, Options.PhraseFile ? &*Options.PhraseFile : nullptr}) {
        if (!Path)
            continue;
        if (const std::optional<int> Fd = DescriptorOfPath(*Path); Fd && !IsOpen(*Fd)) {
            Complain(*Path + ": descriptor " + std::to_string(*Fd) + " is not open");
            return TExitCode::ecUsage;
        }
    }
    return std::nullopt;
}

bool FromTerminal(const TCliOptions& Options) noexcept {
    return !Options.PhraseFile && !Options.PhraseFd;
}

// The cipher, checked before the phrase is asked, with the words SealNote would use.
std::optional<TExitCode> RefuseCipher(const std::string& Cipher) {
    if (!IsKnownCipher(Cipher)) {
        Complain(msg::CannotEncrypt + ("Unknown cipher: " + Cipher));
        Complain("'haw ciphers' lists the ciphers of this machine.");
        return TExitCode::ecUsage;
    }
    if (!IsCipherAvailable(Cipher)) {
        Complain(msg::CannotEncrypt + ("This machine has no provider for " + Cipher));
        return TExitCode::ecFailed;
    }
    return std::nullopt;
}

// The phrase to seal with, asked twice on the terminal. A note the editor could not open is no
// use, so the editor's limits apply.
std::optional<TExitCode> GetNewPhrase(const TCliOptions& Options, SecretString& Phrase,
                                      std::string_view WhenEmpty) {
    if (auto Failed = GetPhrase(Options, Prompt(msg::PromptEnter), Phrase))
        return Failed;
    switch (CheckNewPhrase(Phrase)) {
    case TPhraseVerdict::pvOk:
        break;
    case TPhraseVerdict::pvEmpty:
        Complain(WhenEmpty);
        return TExitCode::ecFailed;
    case TPhraseVerdict::pvNotUtf8:
        Complain("The phrase is not valid UTF-8 text.");
        return TExitCode::ecFailed;
    case TPhraseVerdict::pvTooLong:
        return PhraseTooLong();
    }
    if (TPhraseForms(Phrase).Count() > 2)
        Complain("The phrase is in neither Unicode form (NFC or NFD): the note is sealed with it "
                 "as given, and typed in either form it will not open the note.");
    WarnIfWeakPhrase(Options, Phrase);
    if (!FromTerminal(Options))
        return std::nullopt;
    SecretString Again = MakeSecretString();
    if (auto Failed = GetPhrase(Options, Prompt(msg::PromptConfirm), Again))
        return Failed;
    if (Again != Phrase) {
        Complain(msg::PhrasesDiffer);
        return TExitCode::ecFailed;
    }
    return std::nullopt;
}

// Plaintext that may not be shown before its note's tag is checked, held in pieces so that
// holding it never needs a second buffer of its size.
class THeldPlain {
public:
    THeldPlain() = default;
    THeldPlain(const THeldPlain&) = delete;
    THeldPlain& operator=(const THeldPlain&) = delete;

    void Add(const std::uint8_t* Data, std::size_t Size) {
        while (Size > 0) {
            if (FPieces.empty() || FPieces.back().size() == FPieces.back().capacity()) {
                FPieces.emplace_back();
                FPieces.back().reserve(FNextBytes);
                // Passed over for pieces too small to fill huge pages.
                AdviseLargeBuffer(FPieces.back().data(), FPieces.back().capacity());
                FNextBytes = std::min(2 * FNextBytes, MaxPieceBytes);
            }
            SecretBytes& Last = FPieces.back();
            const std::size_t N = std::min(Size, Last.capacity() - Last.size());
            Last.insert(Last.end(), Data, Data + N);
            Data += N;
            Size -= N;
        }
    }

    // Each piece but the last is full, and every size a piece is made with is a multiple of 16.
    void Change(const std::function<void(std::span<std::uint8_t> Piece)>& Fn) {
        for (SecretBytes& Piece : FPieces)
            Fn(Piece);
    }

    void WriteTo(TOutput& Output) const {
        for (const SecretBytes& Piece : FPieces)
            Output.Write(AsText(Piece));
    }

private:
    // Pieces double from small to large, so a short text costs little and a long one is held in
    // few pieces, most of each on huge pages. Secret memory is wiped whole when freed.
    static constexpr std::size_t FirstPieceBytes = std::size_t{64} << 10;
    static constexpr std::size_t MaxPieceBytes = std::size_t{32} << 20;
    std::size_t FNextBytes = FirstPieceBytes;
    std::vector<SecretBytes> FPieces;
};

TExitCode Seal(const TCliOptions& Options) {
    if (auto Refused = RefuseCipher(Options.Cipher))
        return *Refused;
    // A named file is opened before the phrase is asked, so a wrong name costs no typing; a
    // stream is opened only after, since the text may be typed on the same terminal.
    std::optional<TInputPieces> Input;
    if (!Options.Input.empty() && !IsStreamPath(Options.Input))
        if (auto Failed = OpenInputOrComplain(Options.Input, Input))
            return *Failed;
    TWriteTarget Target;
    if (auto Failed = CheckOutputOrComplain(Options.Output, Target))
        return *Failed;

    SecretString Phrase = MakeSecretString();
    if (!Options.Scramble)
        if (auto Failed =
                GetNewPhrase(Options, Phrase,
                             "A phrase is required, or use --scramble to seal without a phrase."))
            return *Failed;
    if (!Input) {
        HintTerminalInput(Options.Input, "Type the text to seal");
        if (auto Failed = OpenInputOrComplain(Options.Input, Input))
            return *Failed;
    }
    std::optional<TNoteSealer> Sealer;
    try {
        Sealer.emplace(Phrase, NoteIterations, Options.Cipher);
    } catch (const EHawCrypto& E) {
        Complain(msg::CannotEncrypt + std::string(E.what()));
        return TExitCode::ecFailed;
    }
    WipeSecret(Phrase);

    // The note goes out as it is made. A file is put in place only when the note is whole; on
    // standard output a failure to read leaves a note without its END banner, which no reader
    // takes for a note.
    std::optional<TOutput> Output;
    try {
        Output.emplace(Options.Output, std::move(Target));
    } catch (const EHawFileError& E) {
        return WriteFailed(Options.Output, E);
    }
    std::string Piece(Sealer->MaxChars(), '\0');
    SecretBytes Plain(TNoteSealer::MaxPiece);
    for (;;) {
        std::size_t Got = 0;
        try {
            Got = Input->Read(Plain.data(), Plain.size());
        } catch (const EHawFileError& E) {
            return ReadFailed(Options.Input, E);
        }
        char* End = nullptr;
        try {
            End = Got == 0 ? Sealer->Finish(Piece.data())
                           : Sealer->Add({Plain.data(), Got}, Piece.data());
        } catch (const EHawCrypto& E) {
            Complain(msg::CannotEncrypt + std::string(E.what()));
            return TExitCode::ecFailed;
        }
        try {
            Output->Write({Piece.data(), static_cast<std::size_t>(End - Piece.data())});
            if (Got == 0)
                CommitOutput(*Output, Options.Output);
        } catch (const EHawFileError& E) {
            return WriteFailed(Options.Output, E);
        }
        if (Got == 0)
            return TExitCode::ecOk;
    }
}

// The phrase for a note whose head was read; an empty line from a file or descriptor is no
// phrase, not a wrong one: no key is derived for it.
std::optional<TExitCode> GetOpenPhrase(const TCliOptions& Options, const THawEnvelope& Envelope,
                                       SecretString& Phrase) {
    if (AsciiSameText(Envelope.Kdf, KdfNone))
        return std::nullopt;
    if (auto Failed = GetPhrase(Options, Prompt(msg::PromptOpen), Phrase))
        return Failed;
    if (Phrase.empty()) {
        Complain("no phrase was entered");
        return TExitCode::ecFailed;
    }
    return std::nullopt;
}

// The note is read in pieces, so a note of any size takes the same memory on its way to a file.
// A file or a terminal's text is judged whole before the phrase is asked and then read again;
// from a pipe the head is judged first, and a fault further on is named once the end is read.
// Plaintext reaches OUT only after the tag is checked: a file through its unnamed temporary
// file, anything else (standard output, devices) from memory.
TExitCode OpenNotes(const TCliOptions& Options, TInputPieces& Input) {
    const auto Source = [&Input](char* Buffer, std::size_t Size) {
        return Input.Read(reinterpret_cast<std::uint8_t*>(Buffer), Size);
    };
    THawEnvelope Envelope;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    if (Input.CanRewind()) {
        TNoteStreamReader Check(Source);
        if (!Check.ReadBody({}, Status, Detail))
            return RefuseNote(Status, Detail);
        Input.Rewind();
    }
    TNoteStreamReader Reader(Source);
    if (!Reader.ReadHead(Envelope)) {
        (void)Reader.ReadBody({}, Status, Detail);
        return RefuseNote(Status, Detail);
    }
    TWriteTarget Target;
    if (auto Failed = CheckOutputOrComplain(Options.Output, Target))
        return *Failed;

    SecretString Phrase = MakeSecretString();
    if (auto Failed = GetOpenPhrase(Options, Envelope, Phrase))
        return *Failed;
    std::optional<TNoteStreamOpener> Opener;
    try {
        Opener.emplace(Envelope, Phrase);
    } catch (const EHawCrypto& E) {
        // Key derivation failed: the editor shows the exception's message as it stands.
        Complain(E.what());
        return TExitCode::ecFailed;
    }
    WipeSecret(Phrase);

    std::optional<TOutput> Output;
    try {
        Output.emplace(Options.Output, std::move(Target));
    } catch (const EHawFileError& E) {
        return WriteFailed(Options.Output, E);
    }
    THeldPlain Held;
    SecretBytes Plain;
    // Emptied first, so growing copies no plaintext; the old block is wiped as it is freed.
    const auto Room = [&Plain](std::size_t Size) {
        if (Plain.size() < Size) {
            Plain.clear();
            Plain.resize(Size);
        }
    };
    const auto Put = [&](std::size_t Size) {
        if (Output->Immediate()) {
            Held.Add(Plain.data(), Size);
        } else {
            try {
                Output->Write(AsText(Plain).substr(0, Size));
            } catch (const EHawFileError& E) {
                throw EWriteFailed{E};
            }
        }
    };
    const bool Read = Reader.ReadBody(
        [&](std::span<const std::uint8_t> Sealed) {
            Room(Sealed.size() + TNoteStreamOpener::MaxAddExtra);
            Put(Opener->Add(Sealed, Plain.data()));
        },
        Status, Detail);
    if (!Read)
        return RefuseNote(Status, Detail);
    Room(TNoteStreamOpener::MaxFinishBytes);
    std::size_t Last = 0;
    if (!Opener->Finish(Plain.data(), Last, Status, Detail))
        return RefuseNote(Status, Detail);
    if (Opener->NeedsRecast()) {
        // Another form of the phrase opened the note: what is held came from the typed form.
        const auto Recast = [&](std::span<std::uint8_t> Piece) { Opener->Recast(Piece); };
        try {
            if (Output->Immediate())
                Held.Change(Recast);
            else
                Output->Rewrite(Recast);
        } catch (const EHawFileError& E) {
            return WriteFailed(Options.Output, E);
        }
    }
    Put(Last);
    try {
        Held.WriteTo(*Output);
        CommitOutput(*Output, Options.Output);
    } catch (const EHawFileError& E) {
        return WriteFailed(Options.Output, E);
    }
    return TExitCode::ecOk;
}

TExitCode Open(const TCliOptions& Options) {
    HintTerminalInput(Options.Input, "Paste the note");
    std::optional<TInputPieces> Input;
    if (auto Failed = OpenInputOrComplain(Options.Input, Input))
        return *Failed;
    try {
        return OpenNotes(Options, *Input);
    } catch (const EWriteFailed& E) {
        return WriteFailed(Options.Output, E.Error);
    } catch (const EHawFileError& E) {
        return ReadFailed(Options.Input, E);
    }
}

TExitCode Ciphers(const TCliOptions& Options) {
    std::size_t Width = 0;
    const auto Ids = CipherIds();
    for (const auto& Id : Ids)
        Width = std::max(Width, Id.size());
    std::string List;
    for (const auto& Id : Ids) {
        if (!IsCipherAvailable(Id))
            continue;
        List += Id;
        List.append(Width - Id.size() + 2, ' ');
        List += CipherDisplayName(Id);
        List += '\n';
    }
    return WriteOutputOrComplain(Options.Output, List);
}

TExitCode Run(const std::vector<std::string>& Args) {
    TCliOptions Options;
    std::string Error;
    if (!ParseArguments(Args, Options, Error)) {
        Complain(Error);
        std::string Hint = "Try 'haw ";
        if (Options.Command != TCommand::cmNone) {
            Hint += CommandName(Options.Command);
            Hint += ' ';
        }
        Complain(Hint + "--help'.");
        return TExitCode::ecUsage;
    }
    // Help and version name no descriptor; the options around them are not checked.
    if (Options.Version && !Options.Help)
        return WriteOutputOrComplain({}, VersionText());
    if (Options.Help)
        return WriteOutputOrComplain({}, HelpText(Options.Command));
    if (auto Refused = RefuseClosedDescriptors(Options))
        return *Refused;
    switch (Options.Command) {
    case TCommand::cmSeal:
        return Seal(Options);
    case TCommand::cmOpen:
        return Open(Options);
    case TCommand::cmInspect:
        return Inspect(Options);
    case TCommand::cmCiphers:
        return Ciphers(Options);
    case TCommand::cmPhrase:
        return Options.Rate ? RatePhraseCommand(Options) : SuggestPhraseCommand(Options);
    case TCommand::cmEdit:
        return Edit(Options);
    case TCommand::cmNone:
        break;
    }
    return TExitCode::ecUsage;
}

} // namespace

std::optional<TExitCode> AskNewPhrase(const TCliOptions& Options, SecretString& Phrase,
                                      std::string_view WhenEmpty) {
    return GetNewPhrase(Options, Phrase, WhenEmpty);
}

std::optional<TExitCode> AskOpenPhrase(const TCliOptions& Options, const THawEnvelope& Envelope,
                                       SecretString& Phrase) {
    return GetOpenPhrase(Options, Envelope, Phrase);
}

std::optional<TExitCode> AskPhraseToRate(const TCliOptions& Options, SecretString& Phrase) {
    return GetPhrase(Options, "Phrase to rate: ", Phrase);
}

std::optional<TExitCode> RefuseUnusableCipher(const std::string& Cipher) {
    return RefuseCipher(Cipher);
}

TExitCode RefuseUnreadableNote(TNoteStatus Status, const std::string& Detail) {
    return RefuseNote(Status, Detail);
}

int RunHaw(const std::vector<std::string>& Args) {
    try {
        return Code(Run(Args));
    } catch (const std::bad_alloc&) {
        Complain("out of memory");
    } catch (const std::exception& E) {
        Complain(E.what());
    }
    return Code(TExitCode::ecFailed);
}

} // namespace haw::cli
