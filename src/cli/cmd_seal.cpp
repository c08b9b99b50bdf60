#include "cli/cmd_seal.h"

#include "cli/command_steps.h"
#include "cli/io.h"
#include "cli/report.h"
#include "cli/worker.h"
#include "common/note_policy.h"
#include "common/secret_memory.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/note_stream.h"

#include <deque>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace haw::cli {

namespace {

[[noreturn]] void FailToSeal(const EHawCrypto& E) {
    Fail(TExitCode::ecFailed, msg::CannotEncrypt + std::string(E.what()));
}

// A piece of the text on its way out: read into Plain, enciphered to Sealed (for the AEADs,
// Plain itself), encoded to Text.
struct TSealPiece {
    TSealPiece(std::size_t TextBytes, bool InPlace)
        : Plain(TNoteSealer::MaxPiece + TNoteSealer::MaxSealedExtra),
          Sealed(InPlace ? 0 : Plain.size()), Text(TextBytes, '\0') {}
    [[nodiscard]] std::uint8_t* SealedAt() noexcept {
        return Sealed.empty() ? Plain.data() : Sealed.data();
    }
    SecretBytes Plain;
    Bytes Sealed;
    std::string Text;
    std::size_t PlainBytes = 0;
    std::size_t SealedBytes = 0;
    std::size_t TextBytes = 0;
    std::uint64_t Job = 0;
};

// Pieces in turn, so that the second thread has the next one while this one writes the last.
constexpr std::size_t PiecesUnderWay = 2;

// The text read to its end and written as a note. Once a second piece comes whole, a second
// thread reads, enciphers and encodes each piece while this one writes the one before and, for
// CBC-HMAC, computes the MAC beside the cipher. The jobs run in order and are taken back in
// order, so whichever thread meets a failure, the pieces read before it go out first and the
// failure then ends the run as it would have on one thread.
void SealPieces(TInputPieces& Input, TNoteSealer& Sealer, bool InPlace, TOutput& Output) {
    const auto Read = [&Input](TSealPiece& P) {
        P.PlainBytes = Input.Read(P.Plain.data(), TNoteSealer::MaxPiece);
        return P.PlainBytes > 0;
    };
    const auto Make = [&Sealer](TSealPiece& P) {
        P.SealedBytes = Sealer.Encrypt({P.Plain.data(), P.PlainBytes}, P.SealedAt());
        P.TextBytes = static_cast<std::size_t>(
            Sealer.Encode({P.SealedAt(), P.SealedBytes}, P.Text.data()) - P.Text.data());
    };
    const auto Send = [&](TSealPiece& P) {
        Sealer.Authenticate({P.SealedAt(), P.SealedBytes});
        Output.Write({P.Text.data(), P.TextBytes});
    };
    const auto Finish = [&](TSealPiece& P) {
        const char* End = Sealer.Finish(P.Text.data());
        Output.Write({P.Text.data(), static_cast<std::size_t>(End - P.Text.data())});
    };
    std::vector<TSealPiece> Pieces;
    Pieces.reserve(PiecesUnderWay); // never moved: the jobs hold them
    Pieces.emplace_back(Sealer.MaxChars(), InPlace);
    std::deque<TSealPiece*> UnderWay;
    bool AtEnd = false; // the jobs' own
    // Last, so that it is gone before anything its jobs use.
    std::optional<TWorker> Worker;
    // One core, or no thread to be had: the text is sealed here. So is a text from a pipe,
    // FIFO or device: one that can keep the second thread waiting in a read would keep a failed
    // write waiting for it too.
    const auto Start = [&] {
        if (!Input.CanRewind() || !TWorker::Pays())
            return false;
        try {
            Worker.emplace();
        } catch (const std::system_error&) {
            return false;
        }
        while (Pieces.size() < PiecesUnderWay)
            Pieces.emplace_back(Sealer.MaxChars(), InPlace);
        return true;
    };
    // The jobs run in order, so those after the one that met the end read nothing.
    const auto Hand = [&](TSealPiece& P, bool ReadFirst) {
        P.Job = Worker->Hand([&, ReadFirst, Piece = &P] {
            if (ReadFirst && (AtEnd || !Read(*Piece))) {
                AtEnd = true;
                Piece->PlainBytes = 0;
                return;
            }
            Make(*Piece);
        });
        UnderWay.push_back(&P);
    };
    // False for a piece that met the end.
    const auto SendOldest = [&] {
        TSealPiece& P = *UnderWay.front();
        UnderWay.pop_front();
        Worker->Wait(P.Job);
        if (P.PlainBytes == 0)
            return false;
        Send(P);
        return true;
    };

    // On this thread until a second piece comes whole.
    TSealPiece& First = Pieces[0];
    for (bool Alone = false, Second = false;; Second = true) {
        if (!Read(First))
            return Finish(First);
        if (!Alone && Second && First.PlainBytes == TNoteSealer::MaxPiece) {
            if (Start())
                break;
            Alone = true;
        }
        Make(First);
        Send(First);
    }
    Hand(First, false);
    for (std::size_t Next = 1;; Next = (Next + 1) % Pieces.size()) {
        TSealPiece& P = Pieces[Next];
        if (!UnderWay.empty() && UnderWay.front() == &P && !SendOldest())
            break;
        Hand(P, true);
    }
    while (!UnderWay.empty())
        (void)SendOldest();
    Finish(First);
}

} // namespace

TExitCode Seal(const TCliOptions& Options) {
    RefuseUnusableCipher(Options.Cipher);
    // A named file is opened before the phrase is asked, so a wrong name costs no typing; a
    // stream is opened only after, since the text may be typed on the same terminal.
    std::optional<TInputPieces> Input;
    if (!Options.Input.empty() && !IsStreamPath(Options.Input))
        Input.emplace(Options.Input);
    TWriteTarget Target = CheckOutput(Options.Output);

    SecretString Phrase = MakeSecretString();
    if (!Options.Scramble)
        AskNewPhrase(Options, Phrase,
                     "A phrase is required, or use --scramble to seal without a phrase.");
    if (!Input) {
        HintTerminalInput(Options.Input, "Type the text to seal");
        Input.emplace(Options.Input);
    }
    std::optional<TNoteSealer> Sealer;
    try {
        Sealer.emplace(Phrase, NoteIterations, Options.Cipher);
    } catch (const EHawCrypto& E) {
        FailToSeal(E);
    }
    WipeSecret(Phrase);

    // The note goes out as it is made. A file is put in place only when the note is whole; on
    // standard output a failure to read leaves a note without its END banner, which no reader
    // takes for a note.
    TOutput Output(Options.Output, std::move(Target));
    try {
        const THawCipher* Cipher = FindCipher(Options.Cipher);
        SealPieces(*Input, *Sealer, Cipher && Cipher->Kind == TCipherKind::ckAead, Output);
    } catch (const EHawCrypto& E) {
        FailToSeal(E);
    }
    CommitOutput(Output, Options.Output);
    return TExitCode::ecOk;
}

} // namespace haw::cli
