#include "cli/cmd_open.h"

#include "cli/command_steps.h"
#include "cli/io.h"
#include "cli/report.h"
#include "cli/worker.h"
#include "common/ascii.h"
#include "common/bytes.h"
#include "common/fd.h"
#include "common/secret_memory.h"
#include "crypto/crypto.h"
#include "notes/envelope.h"
#include "notes/note_stream.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

namespace haw::cli {

namespace {

// A piece of secret memory (common/secret_memory.h: locked where the limit allows, kept out of
// core files) filled from its start. Only what was handed out as room is wiped at the end, so
// the untouched rest of a large piece costs nothing.
class THeldPiece {
public:
    explicit THeldPiece(std::size_t Capacity)
        : FData(static_cast<std::uint8_t*>(AllocateSecret(Capacity))), FCapacity(Capacity) {
        // Before the first touch, or the pages come small. Passed over for small pieces.
        AdviseLargeBuffer(FData, FCapacity);
    }
    THeldPiece(THeldPiece&& Other) noexcept
        : FData(std::exchange(Other.FData, nullptr)), FCapacity(Other.FCapacity),
          FSize(Other.FSize), FTouched(Other.FTouched) {}
    THeldPiece& operator=(THeldPiece&&) = delete;
    ~THeldPiece() { FreeSecret(FData, FTouched); }

    [[nodiscard]] std::size_t Free() const noexcept { return FCapacity - FSize; }
    [[nodiscard]] std::uint8_t* Room(std::size_t Size) noexcept {
        FTouched = std::max(FTouched, FSize + Size);
        return FData + FSize;
    }
    void Took(std::size_t Size) noexcept { FSize += Size; }
    [[nodiscard]] std::span<std::uint8_t> Held() const noexcept { return {FData, FSize}; }

private:
    std::uint8_t* FData;
    std::size_t FCapacity;
    std::size_t FSize = 0;
    std::size_t FTouched = 0;
};

// Plaintext that may not be shown before its note's tag is checked, held in pieces so that
// holding it never needs a second buffer of its size. The opener decrypts straight into them.
class THeldPlain {
public:
    THeldPlain() = default;
    THeldPlain(const THeldPlain&) = delete;
    THeldPlain& operator=(const THeldPlain&) = delete;

    // Room for Size bytes after what is held, for Took to keep.
    [[nodiscard]] std::uint8_t* Room(std::size_t Size) {
        if (FPieces.empty() || FPieces.back().Free() < Size) {
            FPieces.emplace_back(std::max(FNextBytes, Size));
            FNextBytes = std::min(2 * FNextBytes, MaxPieceBytes);
        }
        return FPieces.back().Room(Size);
    }
    void Took(std::size_t Size) noexcept { FPieces.back().Took(Size); }
    void Add(const std::uint8_t* Data, std::size_t Size) {
        std::copy_n(Data, Size, Room(Size));
        Took(Size);
    }

    // Each piece holds whole outputs of the opener, so for CBC whole 16-byte blocks.
    void Change(const std::function<void(std::span<std::uint8_t> Piece)>& Fn) {
        for (const THeldPiece& Piece : FPieces)
            Fn(Piece.Held());
    }

    void WriteTo(TOutput& Output) const {
        for (const THeldPiece& Piece : FPieces)
            Output.Write(AsText(Piece.Held()));
    }

private:
    // Pieces double from small to large, so a short text costs little and a long one is held in
    // few pieces, most of each on huge pages.
    static constexpr std::size_t FirstPieceBytes = std::size_t{64} << 10;
    static constexpr std::size_t MaxPieceBytes = std::size_t{32} << 20;
    std::size_t FNextBytes = FirstPieceBytes;
    std::vector<THeldPiece> FPieces;
};

// Opens the body as the reader hands it over: to -o's file as it comes, to anything else into
// Held. Once the note proves longer than a piece, a second thread decrypts each piece (and
// writes or holds it) while this one reads and decodes the next; a failure on either still
// ends the run as the first one met on a single thread would have. Steady: the input is a file
// or a terminal's text already read, which no read waits on for long.
bool OpenBody(TNoteStreamReader& Reader, bool Steady, TNoteStreamOpener& Opener, TOutput& Output,
              THeldPlain& Held, TNoteStatus& Status, std::string& Detail) {
    SecretBytes Plain; // on its way to the file
    const auto OpenPiece = [&](std::span<const std::uint8_t> Sealed) {
        const std::size_t Room = Sealed.size() + TNoteStreamOpener::MaxAddExtra;
        if (Output.Immediate()) {
            Held.Took(Opener.Add(Sealed, Held.Room(Room)));
            return;
        }
        if (Plain.size() < Room) {
            // Emptied first, so growing copies no plaintext; the old block is wiped as it is freed.
            Plain.clear();
            Plain.resize(Room);
        }
        Output.Write(AsText(Plain).substr(0, Opener.Add(Sealed, Plain.data())));
    };
    // The sealed bytes of a piece for the second thread, in turn, so that the reader's buffer is
    // free again at once.
    struct TPiece {
        Bytes Sealed;
        std::uint64_t Job = 0;
        bool UnderWay = false;
    };
    std::array<TPiece, 2> Pieces;
    std::size_t Next = 0;
    std::size_t Seen = 0;
    bool Alone = false;
    std::optional<std::uint64_t> LastJob;
    // Last, so that it is gone before anything its jobs use.
    std::optional<TWorker> Worker;
    // One core, or no thread to be had: the note is opened here. So is a note from a pipe, FIFO
    // or device (not Steady): while this thread waited there for more, a failed write on the
    // second would wait with it.
    const auto Start = [&] {
        if (!Steady || !TWorker::Pays())
            return false;
        try {
            Worker.emplace();
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    };
    const auto Sink = [&](std::span<const std::uint8_t> Sealed) {
        if (!Worker && !Alone && Seen++ > 0)
            Alone = !Start();
        if (!Worker) {
            OpenPiece(Sealed);
            return;
        }
        TPiece& P = Pieces[Next];
        Next = (Next + 1) % Pieces.size();
        if (P.UnderWay)
            Worker->Wait(P.Job);
        P.Sealed.assign(Sealed.begin(), Sealed.end());
        P.Job = Worker->Hand([&OpenPiece, &P] { OpenPiece(P.Sealed); });
        P.UnderWay = true;
        LastJob = P.Job;
    };
    // Every piece handed over is done before the reader's own verdict or failure counts.
    const auto Finished = [&] {
        if (Worker && LastJob)
            Worker->Wait(*LastJob);
    };
    bool Good = false;
    try {
        Good = Reader.ReadBody(Sink, Status, Detail);
    } catch (...) {
        Finished();
        throw;
    }
    Finished();
    return Good;
}

} // namespace

// The note is read in pieces, so a note of any size takes the same memory on its way to a file.
// A note whose phrase is typed on the terminal is judged whole before the phrase is asked: a
// file or a terminal's text is then read to its end and again; otherwise it is read once, and
// from a pipe always, the head judged first and a fault further on named once the end is read.
// Plaintext reaches OUT only after the tag is checked: a file through its unnamed temporary
// file, anything else (standard output, devices) from memory.
TExitCode Open(const TCliOptions& Options) {
    HintTerminalInput(Options.Input, "Paste the note");
    TInputPieces Input(Options.Input);
    const auto Source = [&Input](char* Buffer, std::size_t Size) {
        return Input.Read(reinterpret_cast<std::uint8_t*>(Buffer), Size);
    };
    THawEnvelope Envelope;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    std::optional<TNoteStreamReader> Reader(std::in_place, Source);
    const auto ReadHead = [&] {
        if (!Reader->ReadHead(Envelope)) {
            (void)Reader->ReadBody({}, Status, Detail);
            RefuseUnreadableNote(Status, Detail);
        }
    };
    ReadHead();
    const bool Typed =
        !Options.PhraseFile && !Options.PhraseFd && !AsciiSameText(Envelope.Kdf, KdfNone);
    if (Input.CanRewind() && Typed) {
        if (!Reader->ReadBody({}, Status, Detail))
            RefuseUnreadableNote(Status, Detail);
        Input.Rewind();
        Reader.emplace(Source);
        ReadHead();
    }

    TWriteTarget Target;
    std::optional<TNoteStreamOpener> Opener;
    const auto Prepare = [&] {
        Target = CheckOutput(Options.Output);
        SecretString Phrase = MakeSecretString();
        AskOpenPhrase(Options, Envelope, Phrase);
        try {
            Opener.emplace(Envelope, Phrase);
        } catch (const EHawCrypto& E) {
            // Key derivation failed: the editor shows the exception's message as it stands.
            Fail(TExitCode::ecFailed, E.what());
        }
        WipeSecret(Phrase);
    };
    if (Input.CanRewind() && !Typed) {
        // Read once, the note is still named first when it is bad: whatever stops the run
        // before the body waits until the body is judged.
        try {
            Prepare();
        } catch (...) {
            const std::exception_ptr Stopped = std::current_exception();
            if (!Reader->ReadBody({}, Status, Detail))
                RefuseUnreadableNote(Status, Detail);
            std::rethrow_exception(Stopped);
        }
    } else {
        Prepare();
    }

    TOutput Output(Options.Output, std::move(Target));
    THeldPlain Held;
    if (!OpenBody(*Reader, Input.CanRewind(), *Opener, Output, Held, Status, Detail))
        RefuseUnreadableNote(Status, Detail);
    SecretBytes Last(TNoteStreamOpener::MaxFinishBytes);
    std::size_t LastBytes = 0;
    if (!Opener->Finish(Last.data(), LastBytes, Status, Detail))
        RefuseUnreadableNote(Status, Detail);
    if (Opener->NeedsRecast()) {
        // Another form of the phrase opened the note: what is held came from the typed form.
        const auto Recast = [&](std::span<std::uint8_t> Piece) { Opener->Recast(Piece); };
        if (Output.Immediate())
            Held.Change(Recast);
        else
            Output.Rewrite(Recast);
    }
    if (Output.Immediate())
        Held.Add(Last.data(), LastBytes);
    else
        Output.Write(AsText(Last).substr(0, LastBytes));
    Held.WriteTo(Output);
    CommitOutput(Output, Options.Output);
    return TExitCode::ecOk;
}

} // namespace haw::cli
