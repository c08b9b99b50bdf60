#include "cli/commands.h"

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
    Line += Message;
    Line += '\n';
    (void)WriteAll(STDERR_FILENO, Line);
}

TExitCode ExitFor(TNoteStatus Status) noexcept {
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

TExitCode Seal(const TCliOptions& Options) {
    // Checked before the phrase is asked, with the words SealNote would use.
    if (!IsKnownCipher(Options.Cipher)) {
        Complain(msg::CannotEncrypt + ("Unknown cipher: " + Options.Cipher));
        Complain("'haw ciphers' lists the ciphers of this machine.");
        return TExitCode::ecUsage;
    }
    if (!IsCipherAvailable(Options.Cipher)) {
        Complain(msg::CannotEncrypt + ("This machine has no provider for " + Options.Cipher));
        return TExitCode::ecFailed;
    }

    std::string Phrase;
    TWipeGuard PhraseGuard(Phrase);
    if (!Options.Scramble) {
        if (auto Failed = GetPhrase(Options, Prompt(msg::PromptEnter), Phrase))
            return *Failed;
        // A note the editor could not open is no use.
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
        if (FromTerminal(Options)) {
            std::string Again;
            TWipeGuard AgainGuard(Again);
            if (auto Failed = GetPhrase(Options, Prompt(msg::PromptConfirm), Again))
                return *Failed;
            if (Again != Phrase) {
                Complain(msg::PhrasesDiffer);
                return TExitCode::ecFailed;
            }
        }
    }

    std::optional<TInputPieces> Input;
    try {
        Input.emplace(Options.Input);
    } catch (const EHawFileError& E) {
        return ReadFailed(Options.Input, E);
    }
    std::optional<TNoteSealer> Sealer;
    try {
        Sealer.emplace(Phrase, NoteIterations, Options.Cipher);
    } catch (const EHawCrypto& E) {
        Complain(msg::CannotEncrypt + std::string(E.what()));
        return TExitCode::ecFailed;
    }
    WipeString(Phrase);

    // The note goes out piece by piece as the text comes in: to standard output at once, to a
    // file through one buffer that is written atomically at the end.
    const bool ToFile = !Options.Output.empty();
    std::string Note;
    if (ToFile)
        ResizeLarge(Note, static_cast<std::size_t>(Sealer->NoteLength(Input->ExpectedSize())));
    std::size_t NoteUsed = 0;
    std::string Piece(Sealer->MaxChars(), '\0');
    const auto Emit = [&](const char* End) {
        const std::string_view Text(Piece.data(), static_cast<std::size_t>(End - Piece.data()));
        if (!ToFile)
            return WriteOutputOrComplain({}, Text);
        if (NoteUsed + Text.size() > Note.size())
            ResizeLarge(Note, std::max(NoteUsed + Text.size(), Note.size() * 2));
        std::copy(Text.begin(), Text.end(), Note.begin() + static_cast<std::ptrdiff_t>(NoteUsed));
        NoteUsed += Text.size();
        return TExitCode::ecOk;
    };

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
        if (const TExitCode Written = Emit(End); Written != TExitCode::ecOk)
            return Written;
        if (Got == 0)
            break;
    }
    if (!ToFile)
        return TExitCode::ecOk;
    Note.resize(NoteUsed);
    return WriteOutputOrComplain(Options.Output, Note);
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
    if (!ReadNoteInPlace({Writable, Note.size()}, Envelope, Sealed, Status, Detail)) {
        Complain(NoteStatusMessage(Status));
        return ExitFor(Status);
    }

    std::string Phrase;
    TWipeGuard PhraseGuard(Phrase);
    if (!AsciiSameText(Envelope.Kdf, KdfNone)) {
        if (auto Failed = GetPhrase(Options, Prompt(msg::PromptOpen), Phrase))
            return *Failed;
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
        Complain(NoteStatusMessage(Status));
        return ExitFor(Status);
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
    const THawPropertyTexts Fields = DescribeProperties(Properties);

    std::string Out = Lines({"Size: ", Fields.Size, "\n", "Decrypted size: ", Fields.Decrypted,
                             "\n", "Encrypted: ", Fields.Encrypted, "\n", "Format: ", Fields.Format,
                             "\n", "Key derivation: ", Fields.Kdf, "\n"});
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
            Out += Lines({"Detail: ", Detail, "\n"});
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
