#include "cli/cmd_seal.h"

#include "cli/command_steps.h"
#include "cli/io.h"
#include "cli/report.h"
#include "common/note_policy.h"
#include "common/secret_memory.h"
#include "crypto/crypto.h"
#include "notes/note_stream.h"

#include <optional>

namespace haw::cli {

namespace {

[[noreturn]] void FailToSeal(const EHawCrypto& E) {
    Fail(TExitCode::ecFailed, msg::CannotEncrypt + std::string(E.what()));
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
    std::string Piece(Sealer->MaxChars(), '\0');
    SecretBytes Plain(TNoteSealer::MaxPiece);
    for (;;) {
        const std::size_t Got = Input->Read(Plain.data(), Plain.size());
        char* End = nullptr;
        try {
            End = Got == 0 ? Sealer->Finish(Piece.data())
                           : Sealer->Add({Plain.data(), Got}, Piece.data());
        } catch (const EHawCrypto& E) {
            FailToSeal(E);
        }
        Output.Write({Piece.data(), static_cast<std::size_t>(End - Piece.data())});
        if (Got == 0) {
            CommitOutput(Output, Options.Output);
            return TExitCode::ecOk;
        }
    }
}

} // namespace haw::cli
