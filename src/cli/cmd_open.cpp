#include "cli/cmd_open.h"

#include "cli/command_steps.h"
#include "cli/io.h"
#include "cli/report.h"
#include "common/bytes.h"
#include "common/fd.h"
#include "common/secret_memory.h"
#include "crypto/crypto.h"
#include "notes/envelope.h"
#include "notes/note_stream.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace haw::cli {

namespace {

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

} // namespace

// The note is read in pieces, so a note of any size takes the same memory on its way to a file.
// A file or a terminal's text is judged whole before the phrase is asked and then read again;
// from a pipe the head is judged first, and a fault further on is named once the end is read.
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
    if (Input.CanRewind()) {
        TNoteStreamReader Check(Source);
        if (!Check.ReadBody({}, Status, Detail))
            RefuseUnreadableNote(Status, Detail);
        Input.Rewind();
    }
    TNoteStreamReader Reader(Source);
    if (!Reader.ReadHead(Envelope)) {
        (void)Reader.ReadBody({}, Status, Detail);
        RefuseUnreadableNote(Status, Detail);
    }
    TWriteTarget Target = CheckOutput(Options.Output);

    SecretString Phrase = MakeSecretString();
    AskOpenPhrase(Options, Envelope, Phrase);
    std::optional<TNoteStreamOpener> Opener;
    try {
        Opener.emplace(Envelope, Phrase);
    } catch (const EHawCrypto& E) {
        // Key derivation failed: the editor shows the exception's message as it stands.
        Fail(TExitCode::ecFailed, E.what());
    }
    WipeSecret(Phrase);

    TOutput Output(Options.Output, std::move(Target));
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
        if (Output.Immediate())
            Held.Add(Plain.data(), Size);
        else
            Output.Write(AsText(Plain).substr(0, Size));
    };
    if (!Reader.ReadBody(
            [&](std::span<const std::uint8_t> Sealed) {
                Room(Sealed.size() + TNoteStreamOpener::MaxAddExtra);
                Put(Opener->Add(Sealed, Plain.data()));
            },
            Status, Detail))
        RefuseUnreadableNote(Status, Detail);
    Room(TNoteStreamOpener::MaxFinishBytes);
    std::size_t Last = 0;
    if (!Opener->Finish(Plain.data(), Last, Status, Detail))
        RefuseUnreadableNote(Status, Detail);
    if (Opener->NeedsRecast()) {
        // Another form of the phrase opened the note: what is held came from the typed form.
        const auto Recast = [&](std::span<std::uint8_t> Piece) { Opener->Recast(Piece); };
        if (Output.Immediate())
            Held.Change(Recast);
        else
            Output.Rewrite(Recast);
    }
    Put(Last);
    Held.WriteTo(Output);
    CommitOutput(Output, Options.Output);
    return TExitCode::ecOk;
}

} // namespace haw::cli
