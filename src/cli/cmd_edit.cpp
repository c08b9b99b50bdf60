#include "cli/cmd_edit.h"

#include "cli/command_steps.h"
#include "cli/edit_editor.h"
#include "cli/edit_scratch.h"
#include "cli/io.h"
#include "cli/report.h"
#include "common/ascii.h"
#include "common/atomic_file.h"
#include "common/fd.h"
#include "common/note_policy.h"
#include "common/secret_memory.h"
#include "common/utf8.h"
#include "crypto/crypto.h"
#include "notes/envelope.h"
#include "notes/extract.h"
#include "notes/reseal.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <span>
#include <sys/stat.h>

namespace haw::cli {

namespace {

// FILE as it was found, to tell afterwards whether anything changed it meanwhile.
struct TNoteFile {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    mode_t Mode = 0;
    Bytes Content; // a note: nothing secret
};

TNoteFile LookAt(const std::string& Path) {
    TNoteFile File;
    struct stat St {};
    if (::stat(Path.c_str(), &St) != 0) {
        if (errno != ENOENT)
            RaiseFileError(Path, "", errno);
        // A new note could not take the name of a link: found before anything is typed.
        if (::lstat(Path.c_str(), &St) == 0)
            RaiseFileReason(Path, "a symbolic link to a file that does not exist", ENOENT);
        return File;
    }
    std::uint64_t Size = 0;
    const TFd Fd(OpenFileForReading(Path, MaxInputBytes, Size));
    if (::fstat(Fd.Get(), &St) != 0)
        RaiseFileError(Path, "", errno);
    File.Exists = true;
    File.Device = St.st_dev;
    File.Inode = St.st_ino;
    File.Size = St.st_size;
    File.Modified = St.st_mtim;
    File.Mode = St.st_mode & 07777;
    File.Content =
        ReadAll(Fd.Get(), Path, static_cast<std::size_t>(Size + 1), MaxInputBytes, "file");
    return File;
}

bool Same(const TNoteFile& A, const TNoteFile& B) noexcept {
    if (A.Exists != B.Exists)
        return false;
    return !A.Exists || (A.Device == B.Device && A.Inode == B.Inode && A.Size == B.Size &&
                         A.Modified.tv_sec == B.Modified.tv_sec &&
                         A.Modified.tv_nsec == B.Modified.tv_nsec && A.Content == B.Content);
}

std::string_view BomOf(const TNoteFile& File) noexcept {
    return AsText(File.Content).starts_with(Utf8Bom) ? Utf8Bom : std::string_view();
}

// The head of the note in FILE, its body decoded into Work where it stands. FILE is written
// back whole, so it must be the note and nothing else.
void ReadNoteOf(const TCliOptions& Options, const TNoteFile& File, SecretBytes& Work,
                THawEnvelope& Envelope, std::span<std::uint8_t>& Sealed) {
    const std::string& Path = Options.Input;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    const std::span<char> Text(reinterpret_cast<char*>(Work.data()), Work.size());
    if (!ReadNoteInPlace(Text, Envelope, Sealed, Status, Detail)) {
        std::string Storage;
        TNoteLocation Where;
        (void)ExtractNote(WithoutBom(AsText(File.Content)), Storage, &Where);
        if (Status == TNoteStatus::nsNotArmoured && Where.Found)
            Fail(TExitCode::ecNotANote,
                 Path + " holds a note among other lines" +
                     (Where.QuoteDepth > 0 ? std::string(", quoted") : std::string()) +
                     "; edit writes FILE back whole, so it takes a file that is a note and "
                     "nothing else ('haw open' reads this one)");
        RefuseUnreadableNote(Status, Detail);
    }
    // Sealing with another cipher would need the phrase to derive a new key, and a note that
    // silently kept its cipher would surprise whoever asked for another.
    if (Options.CipherGiven && !AsciiSameText(Options.Cipher, Envelope.Cipher))
        Fail(TExitCode::ecUsage, Path + " is a note sealed with " + Envelope.Cipher +
                                     ", which edit keeps; --cipher " + Options.Cipher +
                                     " is for a new note only (to change the cipher, open the "
                                     "note and seal it again)");
}

// The first of FILE.new, FILE.new.2, ... that does not exist.
std::optional<std::string> FreeNameBeside(const std::string& Path) {
    for (int N = 1; N < 100; ++N) {
        // Appended piece by piece: GCC 12 at -O3 misreads the sum of strings (-Wrestrict).
        std::string Name = Path;
        Name.append(".new");
        if (N > 1) {
            Name.push_back('.');
            Name.append(std::to_string(N));
        }
        struct stat St {};
        if (::lstat(Name.c_str(), &St) != 0 && errno == ENOENT)
            return Name;
    }
    return std::nullopt;
}

struct TOutcome {
    TExitCode Code = TExitCode::ecOk;
    int EndBy = 0; // the signal the editor died of, which haw then ends by too
};

std::string SignalName(int Sig) {
    const char* Name = ::strsignal(Sig);
    return Name ? Name : "signal " + std::to_string(Sig);
}

TOutcome Interrupted(const std::string& Path, int Sig) {
    Complain(SignalName(Sig) + ": " + Path + " was left as it was, and the text removed");
    return {TExitCode::ecFailed, Sig};
}

// What the edit works with, found before the text leaves haw's memory.
struct TEditSession {
    const TCliOptions& Options;
    const TNoteFile& Before;
    const TScratchPlace& Place;
    std::span<const std::uint8_t> Plain;
    const THawNoteKey& Key;
    TWriteTarget Target;
};

// Seals Text with the session's key into Out, through -o's atomic write. A signal that comes
// meanwhile lets the note be put in place whole, and ends haw after; so a failure here is told
// here, not raised past the signals' watch.
std::optional<TOutcome> SealInto(TEditSession& S, const std::string& Out, TWriteTarget Target,
                                 const SecretBytes& Text) {
    std::optional<TNoteSealer> Sealer;
    try {
        Sealer.emplace(S.Key);
    } catch (const EHawCrypto& E) {
        Complain(msg::CannotEncrypt + std::string(E.what()));
        return TOutcome{TExitCode::ecFailed};
    }
    if (Sealer->NoteLength(Text.size()) + BomOf(S.Before).size() >= MaxInputBytes) {
        Complain("The edited text is too large: its note would be 2 GiB or more, which no "
                 "reader takes. " +
                 S.Options.Input + " was left as it was.");
        return TOutcome{TExitCode::ecFailed};
    }
    try {
        TOutput Output(Out, std::move(Target));
        // A note the editor saved keeps its byte-order mark.
        Output.Write(BomOf(S.Before));
        std::string Piece(Sealer->MaxChars(), '\0');
        for (std::size_t At = 0;;) {
            const std::size_t N = std::min(TNoteSealer::MaxPiece, Text.size() - At);
            const char* End = N == 0 ? Sealer->Finish(Piece.data())
                                     : Sealer->Add({Text.data() + At, N}, Piece.data());
            Output.Write({Piece.data(), static_cast<std::size_t>(End - Piece.data())});
            if (N == 0)
                break;
            At += N;
        }
        CommitOutput(Output, Out);
    } catch (const EHawCrypto& E) {
        Complain(msg::CannotEncrypt + std::string(E.what()));
        return TOutcome{TExitCode::ecFailed};
    } catch (const EHawExit& E) {
        return TOutcome{E.Tell()};
    }
    return std::nullopt;
}

TOutcome EditAndSeal(TEditSession& S) {
    const std::string& Path = S.Options.Input;
    const TEditorCommand Editor = FindEditor();
    if (!Editor.Found) {
        Complain("The editor could not be started: " + Editor.Shown + " is not a program " +
                 "haw can run; name one in VISUAL or EDITOR. " + Path + " was left as it was.");
        return {TExitCode::ecFailed};
    }
    std::optional<TScratchText> Scratch;
    try {
        Scratch.emplace(S.Place.Folder, ScratchNameFor(Path), S.Plain);
    } catch (const EHawFileError& E) {
        Complain(std::string("The text could not be put where the editor can read it: ") +
                 E.what());
        return {TExitCode::ecIoError};
    }
    if (!S.Place.InMemory)
        Complain("The text is in " + Scratch->Path() +
                 ", on a disk (--allow-disk): it is overwritten and removed at the end, but "
                 "the disk may keep what was written.");
    if (Editor.Kind == TEditorKind::ekOther)
        Complain(Editor.Shown +
                 " is not vim or Neovim, so haw cannot keep it from writing backup, swap or "
                 "history files: any it writes outside " +
                 Scratch->Folder() + " are its own business.");
    if (const int Sig = TEndingSignals::Caught())
        return Interrupted(Path, Sig);

    const TEditorRun Run = RunEditor(Editor, Scratch->Path());
    if (const int Sig = TEndingSignals::Caught())
        return Interrupted(Path, Sig);
    if (!Run.Started) {
        Complain("The editor could not be started: " + Editor.Shown + ": " +
                 std::strerror(Run.Error) + "; name one in VISUAL or EDITOR. " + Path +
                 " was left as it was.");
        return {TExitCode::ecFailed};
    }
    // As git takes an editor's :cq: a failed edit is no edit.
    if (Run.Signal != 0) {
        Complain("The editor was ended by " + SignalName(Run.Signal) + "; " + Path +
                 " was left as it was.");
        return {TExitCode::ecFailed,
                Run.Signal == SIGINT || Run.Signal == SIGQUIT ? Run.Signal : 0};
    }
    if (Run.ExitStatus != 0) {
        Complain("The editor ended with status " + std::to_string(Run.ExitStatus) + "; " + Path +
                 " was left as it was.");
        return {TExitCode::ecFailed};
    }

    SecretBytes Edited;
    try {
        Edited = Scratch->ReadBack(MaxInputBytes);
    } catch (const EHawFileError& E) {
        Complain("The edited text could not be read back: " + std::string(E.what()) + ". " + Path +
                 " was left as it was.");
        return {TExitCode::ecIoError};
    }
    // From here on the text is in haw's memory only.
    Scratch->Remove();
    if (std::equal(Edited.begin(), Edited.end(), S.Plain.begin(), S.Plain.end())) {
        Complain(Path + ": the text is unchanged; nothing was written.");
        if (Run.Seconds < 1)
            Complain("The editor returned within a second. One that opens a window must be told "
                     "to wait until it is closed: VISUAL='code --wait', 'gedit -s' or 'gvim -f'.");
        return {TExitCode::ecOk};
    }

    bool Changed = true;
    try {
        Changed = !Same(S.Before, LookAt(Path));
    } catch (const EHawFileError&) {
        // Unreadable now: not the file that was read.
    }
    if (!Changed) {
        if (auto Failed = SealInto(S, Path, std::move(S.Target), Edited))
            return *Failed;
        return {TExitCode::ecOk};
    }
    const std::optional<std::string> Beside = FreeNameBeside(Path);
    if (!Beside) {
        Complain(Path + " changed while the editor ran, and " + Path +
                 ".new and the 98 names "
                 "after it are taken: the edit is lost.");
        return {TExitCode::ecFailed};
    }
    if (auto Failed = SealInto(S, *Beside, TWriteTarget(), Edited))
        return *Failed;
    if (S.Before.Exists)
        (void)::chmod(Beside->c_str(), S.Before.Mode);
    Complain(Path +
             " changed while the editor ran, so it was left as it is; the edited note is "
             "in " +
             *Beside + ".");
    return {TExitCode::ecFailed};
}

} // namespace

TExitCode Edit(const TCliOptions& Options) {
    const std::string& Path = Options.Input;
    if (DescriptorOfPath(Path) || IsStreamPath(Path))
        Fail(TExitCode::ecUsage, Path + ": edit writes the note back to FILE, so FILE must be a "
                                        "file, not a descriptor, pipe or device");
    TNoteFile Before;
    try {
        Before = LookAt(Path);
    } catch (const EHawFileError& E) {
        FailRead(Path, E);
    }
    // The note; once opened, its text where the body stood.
    const std::string_view Note = AsText(Before.Content).substr(BomOf(Before).size());
    SecretBytes Work(Note.begin(), Note.end());
    THawEnvelope Envelope;
    std::span<std::uint8_t> Sealed;
    if (Before.Exists)
        ReadNoteOf(Options, Before, Work, Envelope, Sealed);
    else
        RefuseUnusableCipher(Options.Cipher);
    // What could make the typing of a phrase in vain is found before it is asked.
    TWriteTarget Target = CheckOutput(Path);
    std::string Why;
    const std::optional<TScratchPlace> Place =
        ChooseScratchPlace(MemoryScratchPlaces(), DiskScratchPlaces(), Options.AllowDisk, Why);
    if (!Place)
        Fail(TExitCode::ecIoError, "There is no memory file system for the text (" + Why +
                                       "), and it is not written to a disk without --allow-disk.");

    THawNoteKey Key;
    std::span<std::uint8_t> Plain;
    {
        SecretString Phrase = MakeSecretString();
        TNoteStatus Status = TNoteStatus::nsOk;
        std::string Detail;
        if (Before.Exists) {
            AskOpenPhrase(Options, Envelope, Phrase);
            bool Opened = false;
            try {
                Opened = OpenSealedKeepingKey(Envelope, Sealed, Phrase, Plain, Key, Status, Detail);
            } catch (const EHawCrypto& E) {
                Fail(TExitCode::ecFailed, E.what());
            }
            if (!Opened)
                RefuseUnreadableNote(Status, Detail);
        } else {
            AskNewPhrase(Options, Phrase, "A phrase is required.");
            try {
                Key = DeriveNoteKey(Phrase, NoteIterations, Options.Cipher);
            } catch (const EHawCrypto& E) {
                Fail(TExitCode::ecFailed, msg::CannotEncrypt + std::string(E.what()));
            }
        }
    }

    // Watched only now: while a phrase is read, a signal ends haw as it always does.
    TOutcome Outcome;
    int EndBy = 0;
    {
        const TEndingSignals Signals;
        TEditSession Session{Options, Before, *Place, Plain, Key, std::move(Target)};
        Outcome = EditAndSeal(Session);
        EndBy = TEndingSignals::Caught();
    }
    if (EndBy == 0)
        EndBy = Outcome.EndBy;
    if (EndBy != 0) {
        Key.Wipe();
        WipeSecret(Work);
        EndBySignal(EndBy);
    }
    return Outcome.Code;
}

} // namespace haw::cli
