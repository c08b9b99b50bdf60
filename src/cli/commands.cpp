#include "cli/commands.h"

#include "cli/cmd_phrase.h"
#include "cli/io.h"
#include "cli/phrase.h"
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
#include "notes/extract.h"
#include "notes/note_stream.h"
#include "notes/phrase_forms.h"
#include "notes/properties.h"

#include <algorithm>
#include <fcntl.h>
#include <new>
#include <nlohmann/json.hpp>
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

// A missing or unwritable place for OUT, found before a phrase is asked for nothing. What was
// found is kept for the write, so the target is opened only once.
std::optional<TExitCode> CheckOutputOrComplain(const std::string& Path, TWriteTarget& Target) {
    try {
        CheckOutput(Path, Target);
        return std::nullopt;
    } catch (const EHawFileError& E) {
        Complain((Path.empty() ? std::string("The output could not be written: ")
                               : std::string(msg::CannotSave)) +
                 E.what());
    }
    return TExitCode::ecIoError;
}

TExitCode WriteFailed(const std::string& Path, const EHawFileError& E) {
    Complain((Path.empty() ? std::string("The output could not be written: ") : msg::CannotSave) +
             E.what());
    return TExitCode::ecIoError;
}

// Commits Output, saying when the replaced file's group could not be kept.
void CommitOutput(TOutput& Output, const std::string& Path) {
    Output.Commit();
    if (const std::string Group = Output.LostGroup(); !Group.empty())
        Complain(Path + ": the file's group " + Group +
                 " could not be kept (you are not in it); the new file has your group, without "
                 "the old group's permissions");
}

TExitCode WriteOutputOrComplain(const std::string& Path, std::string_view Data) {
    try {
        TOutput Output(Path);
        Output.Write(Data);
        CommitOutput(Output, Path);
        return TExitCode::ecOk;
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

// Text typed on a terminal ends only with Ctrl+D; without a word a user is left at a silent
// cursor.
void HintTerminalInput(const std::string& Path, std::string_view What) {
    const std::optional<int> Fd =
        Path.empty() ? std::optional<int>(STDIN_FILENO) : DescriptorOfPath(Path);
    const bool Terminal = Fd ? ::isatty(*Fd) == 1 : Path == "/dev/tty";
    if (Terminal)
        Complain(std::string(What) + "; end it with Ctrl+D on a line of its own.");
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
std::optional<TExitCode> GetNewPhrase(const TCliOptions& Options, SecretString& Phrase) {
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
        if (auto Failed = GetNewPhrase(Options, Phrase))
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

TExitCode Inspect(const TCliOptions& Options) {
    Bytes Input;
    TWipeGuard InputGuard(Input); // any text may be inspected, plaintext too
    HintTerminalInput(Options.Input, "Paste the text");
    if (auto Failed = ReadInputOrComplain(Options.Input, Input))
        return *Failed;
    bool IsNote = false;
    std::string Description = Options.Json ? InspectJson(WithoutBom(AsText(Input)), IsNote)
                                           : InspectText(WithoutBom(AsText(Input)), IsNote);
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

namespace {

// Stable names for scripts; the message beside them is the editor's wording.
const char* StatusName(TNoteStatus Status) noexcept {
    switch (Status) {
    case TNoteStatus::nsOk:
        return "ok";
    case TNoteStatus::nsNotArmoured:
        return "not-armoured";
    case TNoteStatus::nsBadHeader:
        return "bad-header";
    case TNoteStatus::nsNewerVersion:
        return "newer-version";
    case TNoteStatus::nsDamaged:
        return "damaged";
    case TNoteStatus::nsWrongPhrase:
        return "wrong-phrase";
    case TNoteStatus::nsNoProvider:
        return "no-provider";
    }
    return "unknown";
}

} // namespace

std::string InspectJson(std::string_view Text, bool& IsNote) {
    std::string Storage;
    TWipeGuard StorageGuard(Storage);
    TNoteLocation Where;
    const std::string_view Note = ExtractNote(Text, Storage, &Where);
    THawEnvelope Envelope;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    IsNote = ReadNote(Note, Envelope, Status, Detail);
    const bool Scrambled = IsNote && AsciiSameText(Envelope.Kdf, KdfNone);

    nlohmann::ordered_json Out;
    Out["size"] = Text.size();
    Out["encrypted"] = IsNote || Where.Found;
    Out["kind"] = IsNote        ? (Scrambled ? "scrambled" : "phrase")
                  : Where.Found ? "unreadable-note"
                                : "plain-text";
    Out["status"] = StatusName(Status);
    if (IsNote) {
        Out["format_version"] = ShownFormatVersion;
        Out["cipher"] = Envelope.Cipher;
        Out["cipher_name"] = CipherDisplayName(Envelope.Cipher);
        Out["kdf"] = Envelope.Kdf;
        Out["iterations"] = Scrambled ? 0 : Envelope.Iterations;
        Out["key_bits"] = Scrambled ? 0 : Envelope.KeyBits;
        Out["sealed_size"] = Envelope.Sealed.size();
        Out["decrypted_size"] = nullptr; // known only once opened
    } else {
        Out["message"] = NoteStatusMessage(Status);
        if (!Detail.empty())
            Out["detail"] = Detail;
    }
    if (Where.Found) {
        Out["first_line"] = Where.FirstLine;
        Out["last_line"] = Where.LastLine;
        Out["quote_depth"] = Where.QuoteDepth;
        Out["surrounded"] = Where.Surrounded;
    }
    // Everything outside ASCII's printable range is escaped, and bytes that are not UTF-8 become
    // U+FFFD, so no value can reach a terminal or a parser raw.
    return Out.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "\n";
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
