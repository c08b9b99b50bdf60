#include "cli/commands.h"

#include "cli/extract.h"
#include "cli/io.h"
#include "cli/phrase.h"
#include "common/ascii.h"
#include "common/atomic_file.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "notes/properties.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <optional>
#include <unistd.h>

namespace haw::cli {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The editor's prompts (the phrase dialog's texts), each followed by a blank for the answer.
constexpr std::string_view PromptEnter = "Enter a phrase to protect this note: ";
constexpr std::string_view PromptConfirm = "Re-enter the phrase to confirm: ";
constexpr std::string_view PromptOpen = "This note is password-protected.  Enter phrase: ";

int Code(TExitCode C) noexcept {
    return static_cast<int>(C);
}

void Complain(std::string_view Message) {
    std::string Line = "haw: ";
    Line += Message;
    Line += '\n';
    std::string_view Rest = Line;
    while (!Rest.empty()) {
        const ssize_t N = ::write(STDERR_FILENO, Rest.data(), Rest.size());
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return;
        Rest.remove_prefix(static_cast<std::size_t>(N));
    }
}

TExitCode ExitFor(TNoteStatus Status) noexcept {
    return Status == TNoteStatus::nsWrongPhrase ? TExitCode::ecWrongPhrase : TExitCode::ecNotANote;
}

// The editor skips a byte-order mark when it opens a file, and saves notes with one.
std::string_view WithoutBom(std::string_view Text) noexcept {
    if (Text.starts_with(Utf8Bom))
        Text.remove_prefix(Utf8Bom.size());
    return Text;
}

std::optional<TExitCode> ReadInputOrComplain(const std::string& Path, Bytes& Data) {
    try {
        Data = ReadInput(Path);
        return std::nullopt;
    } catch (const EHawFileError& E) {
        Complain((Path.empty() ? "The input could not be read: " : "The file could not be read: ") +
                 std::string(E.what()));
    }
    return TExitCode::ecIoError;
}

TExitCode WriteOutputOrComplain(const std::string& Path, std::string_view Data) {
    try {
        WriteOutput(Path, Data);
        return TExitCode::ecOk;
    } catch (const EHawFileError& E) {
        Complain(
            (Path.empty() ? "The output could not be written: " : "The file could not be saved: ") +
            std::string(E.what()));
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
        Complain("The text could not be encrypted: Unknown cipher: " + Options.Cipher);
        Complain("'haw ciphers' lists the ciphers of this machine.");
        return TExitCode::ecUsage;
    }
    if (!IsCipherAvailable(Options.Cipher)) {
        Complain("The text could not be encrypted: This machine has no provider for " +
                 Options.Cipher);
        return TExitCode::ecFailed;
    }

    std::string Phrase;
    TWipeGuard PhraseGuard(Phrase);
    if (!Options.Scramble) {
        if (auto Failed = GetPhrase(Options, PromptEnter, Phrase))
            return *Failed;
        if (Phrase.empty()) {
            Complain("A phrase is required, or use --scramble to seal without a phrase.");
            return TExitCode::ecFailed;
        }
        // A note the editor could not open is no use: its phrase box takes only so much.
        std::size_t Units = 0;
        if (!Utf16Length(Phrase, Units)) {
            Complain("The phrase is not valid UTF-8 text.");
            return TExitCode::ecFailed;
        }
        if (Units > MaxPhraseChars) {
            Complain("The phrase is longer than " + std::to_string(MaxPhraseChars) +
                     " characters, the most the editor takes.");
            return TExitCode::ecFailed;
        }
        if (FromTerminal(Options)) {
            std::string Again;
            TWipeGuard AgainGuard(Again);
            if (auto Failed = GetPhrase(Options, PromptConfirm, Again))
                return *Failed;
            if (Again != Phrase) {
                Complain("The phrases entered do not match.");
                return TExitCode::ecFailed;
            }
        }
    }

    Bytes Plain;
    TWipeGuard PlainGuard(Plain);
    if (auto Failed = ReadInputOrComplain(Options.Input, Plain))
        return *Failed;
    std::string Note;
    try {
        Note = SealNote(Plain, Phrase, SealIterations, Options.Cipher);
    } catch (const EHawCrypto& E) {
        Complain(std::string("The text could not be encrypted: ") + E.what());
        return TExitCode::ecFailed;
    }
    WipeBytes(Plain);
    WipeString(Phrase);
    return WriteOutputOrComplain(Options.Output, Note);
}

TExitCode Open(const TCliOptions& Options) {
    Bytes Input;
    if (auto Failed = ReadInputOrComplain(Options.Input, Input))
        return *Failed;
    std::string Storage;
    const std::string_view Note = ExtractNote(WithoutBom(AsText(Input)), Storage);

    // A scrambled note goes straight to OpenNote, so a large one is read once, not twice.
    bool NeedsPhrase = false;
    if (ClassifyText(Note) != TTextKind::tkScrambled) {
        THawEnvelope Envelope;
        TNoteStatus Status = TNoteStatus::nsOk;
        std::string Detail;
        if (!ReadNote(Note, Envelope, Status, Detail)) {
            Complain(NoteStatusMessage(Status));
            return ExitFor(Status);
        }
        NeedsPhrase = !AsciiSameText(Envelope.Kdf, KdfNone);
    }

    std::string Phrase;
    TWipeGuard PhraseGuard(Phrase);
    if (NeedsPhrase) {
        if (auto Failed = GetPhrase(Options, PromptOpen, Phrase))
            return *Failed;
    }

    Bytes Plain;
    TWipeGuard PlainGuard(Plain);
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    bool Opened = false;
    try {
        Opened = OpenNote(Note, Phrase, Plain, Status, Detail);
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
    return WriteOutputOrComplain(Options.Output, AsText(Plain));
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
