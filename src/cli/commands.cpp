#include "cli/commands.h"

#include "cli/cmd_phrase.h"
#include "cli/io.h"
#include "cli/phrase.h"
#include "common/ascii.h"
#include "common/atomic_file.h"
#include "common/fd.h"
#include "common/note_policy.h"
#include "common/utf8.h"
#include "common/wipe.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "notes/extract.h"
#include "notes/properties.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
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

void Complain(std::string_view Message) {
    std::string Line = "haw: ";
    Line += Printable(Message);
    Line += '\n';
    (void)WriteAll(STDERR_FILENO, Line);
}

// The reader's or the opener's refusal: its message, then the detail that names what was wrong.
TExitCode RefuseNote(TNoteStatus Status, const std::string& Detail) {
    Complain(NoteStatusMessage(Status));
    // A wrong phrase and an altered note look alike to the cipher; its detail adds nothing.
    if (!Detail.empty() && Status != TNoteStatus::nsWrongPhrase)
        Complain("Detail: " + Detail);
    return Status == TNoteStatus::nsWrongPhrase ? TExitCode::ecWrongPhrase : TExitCode::ecNotANote;
}

TExitCode ReadFailed(const std::string& Path, const EHawFileError& E) {
    Complain((Path.empty() ? std::string("The input could not be read: ") : msg::CannotRead) +
             E.what());
    return TExitCode::ecIoError;
}

std::optional<TExitCode> ReadInputOrComplain(const std::string& Path, Bytes& Data) {
    try {
        Data = ReadInput(Path);
        return std::nullopt;
    } catch (const EHawFileError& E) {
        return ReadFailed(Path, E);
    }
}

// A missing or unwritable place for OUT, found before a phrase is asked for nothing.
std::optional<TExitCode> CheckOutputOrComplain(const std::string& Path) {
    if (Path.empty())
        return std::nullopt;
    try {
        CheckFileWritable(Path);
        return std::nullopt;
    } catch (const EHawFileError& E) {
        Complain(msg::CannotSave + std::string(E.what()));
    }
    return TExitCode::ecIoError;
}

TExitCode WriteOutputOrComplain(const std::string& Path, std::string_view Data) {
    try {
        WriteOutput(Path, Data);
        return TExitCode::ecOk;
    } catch (const EHawFileError& E) {
        Complain(
            (Path.empty() ? std::string("The output could not be written: ") : msg::CannotSave) +
            E.what());
    }
    return TExitCode::ecIoError;
}

// The phrase from --phrase-file or --phrase-fd, or typed on the terminal with Prompt.
std::optional<TExitCode> GetPhrase(const TCliOptions& Options, std::string_view Prompt,
                                   std::string& Phrase) {
    std::string Error;
    if (Options.PhraseFile) {
        if (ReadPhraseFile(*Options.PhraseFile, Phrase, Error))
            return std::nullopt;
        Complain("The phrase could not be read: " + Error);
        return TExitCode::ecIoError;
    }
    if (Options.PhraseFd) {
        const int Fd = *Options.PhraseFd;
        if (::fcntl(Fd, F_GETFD) == -1) {
            Complain("--phrase-fd " + std::to_string(Fd) + ": the descriptor is not open");
            return TExitCode::ecUsage;
        }
        if (ReadPhraseLine(Fd, "descriptor " + std::to_string(Fd), Phrase, Error))
            return std::nullopt;
        Complain("The phrase could not be read: " + Error);
        return TExitCode::ecIoError;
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
    case TPromptResult::prFailed:
        break;
    }
    Complain("The phrase could not be read: " + Error);
    return TExitCode::ecIoError;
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
std::optional<TExitCode> GetNewPhrase(const TCliOptions& Options, std::string& Phrase) {
    if (auto Failed = GetPhrase(Options, Prompt(msg::PromptEnter), Phrase))
        return Failed;
    switch (CheckNewPhrase(Phrase)) {
    case TPhraseVerdict::pvOk:
        break;
    case TPhraseVerdict::pvEmpty:
        Complain("A phrase is required, or use --scramble to seal without a phrase.");
        return TExitCode::ecFailed;
    case TPhraseVerdict::pvNotUtf8:
        Complain("The phrase is not valid UTF-8 text.");
        return TExitCode::ecFailed;
    case TPhraseVerdict::pvTooLong:
        Complain("The phrase is longer than " + std::to_string(MaxPhraseChars) +
                 " characters, the most the editor takes.");
        return TExitCode::ecFailed;
    }
    WarnIfWeakPhrase(Options, Phrase);
    if (!FromTerminal(Options))
        return std::nullopt;
    std::string Again;
    TWipeGuard AgainGuard(Again);
    if (auto Failed = GetPhrase(Options, Prompt(msg::PromptConfirm), Again))
        return Failed;
    if (Again != Phrase) {
        Complain(msg::PhrasesDiffer);
        return TExitCode::ecFailed;
    }
    return std::nullopt;
}

// Where the note goes as the sealer hands it out: to standard output at once, to a file through
// one buffer that is written atomically at the end.
class TNoteSink {
public:
    TNoteSink(const std::string& Output, std::uint64_t ExpectedLength) : FOutput(Output) {
        if (!FOutput.empty())
            ResizeLarge(FNote, static_cast<std::size_t>(ExpectedLength));
    }

    [[nodiscard]] TExitCode Put(std::string_view Text) {
        if (FOutput.empty())
            return WriteOutputOrComplain({}, Text);
        if (FUsed + Text.size() > FNote.size())
            ResizeLarge(FNote, std::max(FUsed + Text.size(), FNote.size() * 2));
        std::copy(Text.begin(), Text.end(), FNote.begin() + static_cast<std::ptrdiff_t>(FUsed));
        FUsed += Text.size();
        return TExitCode::ecOk;
    }

    [[nodiscard]] TExitCode Close() {
        if (FOutput.empty())
            return TExitCode::ecOk;
        FNote.resize(FUsed);
        return WriteOutputOrComplain(FOutput, FNote);
    }

private:
    const std::string& FOutput;
    std::string FNote;
    std::size_t FUsed = 0;
};

TExitCode Seal(const TCliOptions& Options) {
    if (auto Refused = RefuseCipher(Options.Cipher))
        return *Refused;
    // A named file is opened before the phrase is asked, so a wrong name costs no typing; a
    // stream is read only after, since the text may be typed on the same terminal.
    std::optional<TInputPieces> Input;
    const auto OpenInput = [&]() -> std::optional<TExitCode> {
        try {
            Input.emplace(Options.Input);
        } catch (const EHawFileError& E) {
            return ReadFailed(Options.Input, E);
        }
        return std::nullopt;
    };
    if (!Options.Input.empty() && !IsStreamPath(Options.Input))
        if (auto Failed = OpenInput())
            return *Failed;
    if (auto Failed = CheckOutputOrComplain(Options.Output))
        return *Failed;

    std::string Phrase;
    TWipeGuard PhraseGuard(Phrase);
    if (!Options.Scramble)
        if (auto Failed = GetNewPhrase(Options, Phrase))
            return *Failed;
    if (!Input)
        if (auto Failed = OpenInput())
            return *Failed;
    std::optional<TNoteSealer> Sealer;
    try {
        Sealer.emplace(Phrase, NoteIterations, Options.Cipher);
    } catch (const EHawCrypto& E) {
        Complain(msg::CannotEncrypt + std::string(E.what()));
        return TExitCode::ecFailed;
    }
    WipeString(Phrase);

    TNoteSink Sink(Options.Output, Sealer->NoteLength(Input->ExpectedSize()));
    std::string Piece(Sealer->MaxChars(), '\0');
    Bytes Plain(TNoteSealer::MaxPiece);
    TWipeGuard PlainGuard(Plain);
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
        const std::string_view Text(Piece.data(), static_cast<std::size_t>(End - Piece.data()));
        if (const TExitCode Written = Sink.Put(Text); Written != TExitCode::ecOk)
            return Written;
        if (Got == 0)
            break;
    }
    return Sink.Close();
}

TExitCode Open(const TCliOptions& Options) {
    Bytes Input;
    // The plaintext is decrypted where the note was read, and a quoted note where it was copied.
    TWipeGuard InputGuard(Input);
    if (auto Failed = ReadInputOrComplain(Options.Input, Input))
        return *Failed;
    std::string Storage;
    TWipeGuard StorageGuard(Storage);
    const std::string_view Note = ExtractNote(WithoutBom(AsText(Input)), Storage);
    // The note is ours to overwrite in either place; find it there as writable memory.
    char* Writable = nullptr;
    if (!Note.empty()) {
        char* const InInput = reinterpret_cast<char*>(Input.data());
        const bool FromInput = std::greater_equal<const char*>()(Note.data(), InInput) &&
                               std::less<const char*>()(Note.data(), InInput + Input.size());
        Writable = FromInput ? InInput + (Note.data() - InInput)
                             : Storage.data() + (Note.data() - Storage.data());
    }

    THawEnvelope Envelope;
    std::span<std::uint8_t> Sealed;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    if (!ReadNoteInPlace({Writable, Note.size()}, Envelope, Sealed, Status, Detail))
        return RefuseNote(Status, Detail);
    if (auto Failed = CheckOutputOrComplain(Options.Output))
        return *Failed;

    std::string Phrase;
    TWipeGuard PhraseGuard(Phrase);
    if (!AsciiSameText(Envelope.Kdf, KdfNone)) {
        if (auto Failed = GetPhrase(Options, Prompt(msg::PromptOpen), Phrase))
            return *Failed;
        // An empty line from a file or descriptor is no phrase, not a wrong one: no key is
        // derived for it.
        if (Phrase.empty()) {
            Complain("no phrase was entered");
            return TExitCode::ecFailed;
        }
    }

    std::span<std::uint8_t> Plain;
    bool Opened = false;
    try {
        Opened = OpenSealedInPlace(Envelope, Sealed, Phrase, Plain, Status, Detail);
    } catch (const EHawCrypto& E) {
        // Key derivation failed: the editor shows the exception's message as it stands.
        Complain(E.what());
        return TExitCode::ecFailed;
    }
    WipeString(Phrase);
    if (!Opened) {
        return RefuseNote(Status, Detail);
    }
    return WriteOutputOrComplain(Options.Output,
                                 {reinterpret_cast<const char*>(Plain.data()), Plain.size()});
}

TExitCode Inspect(const TCliOptions& Options) {
    Bytes Input;
    TWipeGuard InputGuard(Input); // any text may be inspected, plaintext too
    if (auto Failed = ReadInputOrComplain(Options.Input, Input))
        return *Failed;
    bool IsNote = false;
    std::string Description = InspectText(WithoutBom(AsText(Input)), IsNote);
    TWipeGuard DescriptionGuard(Description);
    const TExitCode Written = WriteOutputOrComplain(Options.Output, Description);
    if (Written != TExitCode::ecOk)
        return Written;
    return IsNote ? TExitCode::ecOk : TExitCode::ecNotANote;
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
    if (Options.Version && !Options.Help)
        return WriteOutputOrComplain({}, VersionText());
    if (Options.Help)
        return WriteOutputOrComplain({}, HelpText(Options.Command));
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
        return SuggestPhraseCommand(Options);
    case TCommand::cmNone:
        break;
    }
    return TExitCode::ecUsage;
}

std::string Lines(std::initializer_list<std::string_view> Parts) {
    std::string Text;
    for (const auto P : Parts)
        Text += P;
    return Text;
}

} // namespace

std::string InspectText(std::string_view Text, bool& IsNote) {
    std::string Storage;
    TWipeGuard StorageGuard(Storage);
    TNoteLocation Where;
    const std::string_view Note = ExtractNote(Text, Storage, &Where);
    // The editor describes its whole text; here that is the input, and the note found in it.
    THawProperties Properties = GatherProperties(Note);
    Properties.Size = static_cast<std::int64_t>(Text.size());
    IsNote = Properties.IsNote;
    THawPropertyTexts Fields = DescribeProperties(Properties);
    if (!IsNote && Where.Found) {
        // A START banner makes it a note, one this program cannot read; the status says why.
        Fields.Decrypted = "unknown";
        Fields.Encrypted = "Yes, but the note cannot be read";
        Fields.Format = "a note that cannot be read";
    }

    // Every field may hold what a stranger wrote into the note.
    std::string Out =
        Lines({"Size: ", Fields.Size, "\n", "Decrypted size: ", Fields.Decrypted, "\n",
               "Encrypted: ", Fields.Encrypted, "\n", "Format: ", Printable(Fields.Format), "\n",
               "Key derivation: ", Printable(Fields.Kdf), "\n"});
    if (Where.Found && (Where.QuoteDepth > 0 || Where.Surrounded)) {
        Out += Lines({"Note found: lines ", std::to_string(Where.FirstLine), " to ",
                      std::to_string(Where.LastLine)});
        if (Where.QuoteDepth > 0)
            Out += Lines({", quoted ", std::to_string(Where.QuoteDepth), " deep"});
        Out += '\n';
    }
    if (!IsNote) {
        THawEnvelope Envelope;
        TNoteStatus Status = TNoteStatus::nsOk;
        std::string Detail;
        (void)ReadNote(Note, Envelope, Status, Detail);
        Out += Lines({"Status: ", NoteStatusMessage(Status), "\n"});
        if (!Detail.empty())
            Out += Lines({"Detail: ", Printable(Detail), "\n"});
    }
    return Out;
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
