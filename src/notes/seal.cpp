#include "notes/seal.h"

#include "common/ascii.h"
#include "common/secret_memory.h"
#include "common/wipe.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/phrase_forms.h"
#include "notes/reader_checks.h"
#include "notes/reseal.h"

#include <algorithm>
#include <span>

namespace haw {

namespace {

// The source of the key of notes sealed without a phrase. It is not a secret: a scrambled note
// only hides its text from someone without the program. It stays built in, the same in every
// copy, because every copy must rebuild the same key to open scrambled notes written by others;
// changing it (or making it a setting) would make existing scrambled notes unreadable.
constexpr std::string_view ScrambleText = "hush.and.write/scramble/k1";
static_assert(ScrambleText.size() == 26);

} // namespace

Bytes ScrambleKey(std::int32_t Length) {
    if (Length <= 0)
        return {};
    Bytes Key(static_cast<std::size_t>(Length));
    for (std::size_t I = 0; I < Key.size(); ++I)
        Key[I] = static_cast<std::uint8_t>(ScrambleText[I % ScrambleText.size()]);
    return Key;
}

namespace {

constexpr std::string_view Crlf = "\r\n";
// Body bytes per line: a whole number of Base64 groups.
constexpr std::size_t LineBytes = BodyLineWidth / 4 * 3;
static_assert(BodyLineWidth % 4 == 0);
// What Add holds at most: a carried line, a piece enciphered, and what Finish adds.
constexpr std::size_t ChunkBytes = LineBytes + TNoteSealer::MaxPiece +
                                   TEncryptStream::MaxUpdateExtra + TEncryptStream::MaxFinishBytes;

char* Put(std::string_view S, char* Out) noexcept {
    return std::copy(S.begin(), S.end(), Out);
}

} // namespace

struct TNoteSealer::TState {
    TState(TEncryptStream S) : Stream(std::move(S)) {}
    TEncryptStream Stream;
    std::string Head; // banner, header and key line, each with its line break
    std::string End;
    // Sealed bytes not yet written out (fewer than a line's worth), then room for a piece.
    Bytes Chunk;
    std::size_t Carry = 0;
    bool HeadWritten = false;
    bool BodyStarted = false;

    char* WriteHead(char* Out) noexcept {
        if (!HeadWritten) {
            Out = Put(Head, Out);
            HeadWritten = true;
        }
        return Out;
    }

    // Writes Count sealed bytes from the start of Chunk as body lines.
    char* WriteBody(std::size_t Count, char* Out) noexcept {
        return WriteBody({Chunk.data(), Count}, Out);
    }

    char* WriteBody(std::span<const std::uint8_t> Sealed, char* Out) noexcept {
        if (Sealed.empty())
            return Out;
        if (BodyStarted)
            Out = Put(Crlf, Out);
        BodyStarted = true;
        return Base64EncodeInto(Sealed, BodyLineWidth, Out);
    }
};

TNoteSealer::TNoteSealer(std::string_view Phrase, std::int32_t Iterations, std::string_view Cipher)
    : TNoteSealer(DeriveNoteKey(Phrase, Iterations, Cipher)) {}

TNoteSealer::TNoteSealer(const THawNoteKey& Key) {
    if (Key.Empty())
        throw EHawCrypto("No key to seal with");
    if (!IsCipherAvailable(Key.Cipher))
        throw EHawCrypto("This machine has no provider for " + Key.Cipher);
    THawEnvelope Envelope = KeyEnvelope(Key);
    // Drawn after the salt, also for a scrambled note whose salt serves no purpose.
    Envelope.Nonce = RandomBytes(CipherNonceBytes(Key.Cipher));
    FState = std::make_unique<TState>(
        CipherEncryptStream(Envelope.Cipher, Key.Key, Envelope.Nonce, ToBytes(Envelope.Header)));

    std::string& Head = FState->Head;
    Head = StartBanner();
    Head += Crlf;
    Head += Envelope.Header;
    Head += Crlf;
    Head += "salt=";
    Head += Base64Encode(Envelope.Salt, 0);
    Head += " nonce=";
    Head += Base64Encode(Envelope.Nonce, 0);
    Head += Crlf;
    FState->End = EndBanner();
    // Room for Encode's carry and Finish; Add grows it to a whole piece when first called.
    FState->Chunk.resize(LineBytes + TEncryptStream::MaxFinishBytes);
}

TNoteSealer::~TNoteSealer() = default;

std::size_t TNoteSealer::MaxChars() const noexcept {
    return FState->Head.size() + Crlf.size() + Base64EncodedLength(ChunkBytes, BodyLineWidth) +
           Crlf.size() + FState->End.size() + Crlf.size();
}

std::uint64_t TNoteSealer::NoteLength(std::uint64_t PlainBytes) const noexcept {
    const auto Sealed = static_cast<std::size_t>(FState->Stream.SealedBytes(PlainBytes));
    return FState->Head.size() + Base64EncodedLength(Sealed, BodyLineWidth) + Crlf.size() +
           FState->End.size() + Crlf.size();
}

char* TNoteSealer::Add(std::span<const std::uint8_t> Plain, char* Out) {
    if (Plain.size() > MaxPiece)
        throw EHawCrypto("A piece of " + std::to_string(Plain.size()) + " bytes is too large");
    TState& S = *FState;
    if (S.Chunk.size() < ChunkBytes)
        S.Chunk.resize(ChunkBytes);
    Out = S.WriteHead(Out);
    const std::size_t Total =
        S.Carry + S.Stream.Update(Plain.data(), Plain.size(), S.Chunk.data() + S.Carry);
    // Whole lines only: the last line of the body may be short, and which one is last is not
    // known yet.
    const std::size_t Whole = Total / LineBytes * LineBytes;
    Out = S.WriteBody(Whole, Out);
    S.Carry = Total - Whole;
    std::copy_n(S.Chunk.begin() + static_cast<std::ptrdiff_t>(Whole), S.Carry, S.Chunk.begin());
    return Out;
}

static_assert(TNoteSealer::MaxSealedExtra == TEncryptStream::MaxUpdateExtra);

std::size_t TNoteSealer::Encrypt(std::span<const std::uint8_t> Plain, std::uint8_t* Sealed) {
    if (Plain.size() > MaxPiece)
        throw EHawCrypto("A piece of " + std::to_string(Plain.size()) + " bytes is too large");
    return FState->Stream.Encrypt(Plain.data(), Plain.size(), Sealed);
}

void TNoteSealer::Authenticate(std::span<const std::uint8_t> Sealed) {
    FState->Stream.Authenticate(Sealed);
}

// Add's layout without its buffer: whole lines straight from Sealed, the bytes short of a line
// carried in Chunk to the next call.
char* TNoteSealer::Encode(std::span<const std::uint8_t> Sealed, char* Out) {
    TState& S = *FState;
    Out = S.WriteHead(Out);
    if (S.Carry > 0) {
        const std::size_t Fill = std::min(LineBytes - S.Carry, Sealed.size());
        std::copy_n(Sealed.begin(), Fill, S.Chunk.begin() + static_cast<std::ptrdiff_t>(S.Carry));
        S.Carry += Fill;
        Sealed = Sealed.subspan(Fill);
        if (S.Carry < LineBytes)
            return Out;
        Out = S.WriteBody(LineBytes, Out);
        S.Carry = 0;
    }
    const std::size_t Whole = Sealed.size() / LineBytes * LineBytes;
    Out = S.WriteBody(Sealed.first(Whole), Out);
    S.Carry = Sealed.size() - Whole;
    std::copy_n(Sealed.begin() + static_cast<std::ptrdiff_t>(Whole), S.Carry, S.Chunk.begin());
    return Out;
}

char* TNoteSealer::Finish(char* Out) {
    TState& S = *FState;
    Out = S.WriteHead(Out);
    const std::size_t Total = S.Carry + S.Stream.Finish(S.Chunk.data() + S.Carry);
    Out = S.WriteBody(Total, Out);
    S.Carry = 0;
    Out = Put(Crlf, Out);
    Out = Put(S.End, Out);
    return Put(Crlf, Out);
}

namespace {

// One buffer for the whole note: a body of hundreds of megabytes is not copied again, and the
// sealed bytes pass through a small buffer on their way from the cipher to Base64.
std::string SealWhole(TNoteSealer& Sealer, const Bytes& Plain) {
    std::string Note;
    ResizeLarge(Note, static_cast<std::size_t>(Sealer.NoteLength(Plain.size())));
    char* Out = Note.data();
    const std::span<const std::uint8_t> Rest(Plain);
    for (std::size_t At = 0; At < Rest.size(); At += TNoteSealer::MaxPiece)
        Out = Sealer.Add(Rest.subspan(At, std::min(TNoteSealer::MaxPiece, Rest.size() - At)), Out);
    Out = Sealer.Finish(Out);
    if (Out != Note.data() + Note.size())
        throw EHawCrypto("The note came out at an unexpected length");
    return Note;
}

} // namespace

std::string SealNote(const Bytes& Plain, std::string_view Phrase, std::int32_t Iterations,
                     std::string_view Cipher) {
    TNoteSealer Sealer(Phrase, Iterations, Cipher);
    return SealWhole(Sealer, Plain);
}

std::string ResealNote(const Bytes& Plain, const THawNoteKey& Key) {
    TNoteSealer Sealer(Key);
    return SealWhole(Sealer, Plain);
}

SecretBytes NoteKey(const THawEnvelope& Envelope, std::string_view Phrase) {
    SecretBytes Key;
    if (AsciiSameText(Envelope.Kdf, KdfNone)) {
        const Bytes Scramble = ScrambleKey(CipherKeyBytes(Envelope.Cipher));
        Key.assign(Scramble.begin(), Scramble.end());
        return Key;
    }
    // Out of range, the derivation refuses it with its own words.
    Key.resize(static_cast<std::size_t>(std::clamp(Envelope.KeyBits / 8, 0, 65)));
    Pbkdf2Sha256Into(Phrase, Envelope.Salt, Envelope.Iterations, Key);
    return Key;
}

namespace {

// Sealed bytes checked in one step by TagHolds.
constexpr std::size_t CheckStep = std::size_t{64} << 10;

// False when Key fails at the note's tag. The sealed bytes are decrypted in pieces to a scratch
// buffer and left as they are; any other failure, like success, is the answer for this key.
bool TagHolds(const THawEnvelope& Envelope, std::span<const std::uint8_t> Sealed, TKeyView Key,
              const Bytes& Aad) {
    try {
        TDecryptStream Stream = CipherDecryptStream(Envelope.Cipher, Key, Envelope.Nonce, Aad);
        SecretBytes Scratch(CheckStep + TDecryptStream::MaxUpdateExtra);
        for (std::size_t At = 0; At < Sealed.size(); At += CheckStep) {
            const auto Piece = Sealed.subspan(At, std::min(CheckStep, Sealed.size() - At));
            (void)Stream.Update(Piece.data(), Piece.size(), Scratch.data());
        }
        (void)Stream.Finish(Scratch.data());
    } catch (const EHawAuth&) {
        return false;
    } catch (const EHawCrypto&) {
    }
    return true;
}

// The key for the envelope, then its sealed bytes decrypted where they are. False with the
// status of a failed cipher; key-derivation failures propagate.
bool DecryptEnvelope(const THawEnvelope& Envelope, std::span<std::uint8_t> Sealed,
                     std::string_view Phrase, std::size_t& PlainBytes, TNoteStatus& Status,
                     std::string& Detail, THawNoteKey* Kept = nullptr) {
    // The canonical header, not the raw line: spelling variants of the same values still open.
    const Bytes Aad = ToBytes(Envelope.Header);
    const TPhraseForms Forms(Phrase, !AsciiSameText(Envelope.Kdf, KdfNone));
    SecretBytes Key = NoteKey(Envelope, Forms.Form(0));
    // A failed decryption wipes the sealed bytes, so a form is checked first while another is
    // left to try; the last one goes straight to the decryption, which says as much.
    for (std::size_t I = 1; I < Forms.Count() && !TagHolds(Envelope, Sealed, Key, Aad); ++I)
        Key = NoteKey(Envelope, Forms.Form(I));

    if (!reading::RunCipherStep(
            [&] {
                PlainBytes =
                    CipherDecryptInPlace(Envelope.Cipher, Sealed, Key, Envelope.Nonce, Aad);
            },
            Status, Detail))
        return false;
    Status = TNoteStatus::nsOk;
    if (Kept) {
        // The key of the form that opened it, with what it was derived with.
        Kept->Cipher = AsciiLowerCase(Envelope.Cipher);
        Kept->Kdf = AsciiLowerCase(Envelope.Kdf);
        Kept->Iterations = Envelope.Iterations;
        Kept->KeyBits = Envelope.KeyBits;
        Kept->Salt = Envelope.Salt;
        Kept->Key = std::move(Key);
    }
    return true;
}

} // namespace

bool OpenNote(std::string_view Text, std::string_view Phrase, Bytes& Plain, TNoteStatus& Status,
              std::string& Detail) {
    WipeBytes(Plain);
    Detail.clear();
    THawEnvelope Envelope;
    if (!ReadNote(Text, Envelope, Status, Detail))
        return false;
    std::size_t PlainBytes = 0;
    if (!DecryptEnvelope(Envelope, Envelope.Sealed, Phrase, PlainBytes, Status, Detail))
        return false;
    // The plaintext took the sealed bytes' place: that buffer is the result.
    Envelope.Sealed.resize(PlainBytes);
    Plain = std::move(Envelope.Sealed);
    return true;
}

bool OpenSealedInPlace(const THawEnvelope& Envelope, std::span<std::uint8_t> Sealed,
                       std::string_view Phrase, std::span<std::uint8_t>& Plain, TNoteStatus& Status,
                       std::string& Detail) {
    Plain = {};
    Detail.clear();
    std::size_t PlainBytes = 0;
    if (!DecryptEnvelope(Envelope, Sealed, Phrase, PlainBytes, Status, Detail))
        return false;
    Plain = Sealed.first(PlainBytes);
    return true;
}

bool OpenSealedKeepingKey(const THawEnvelope& Envelope, std::span<std::uint8_t> Sealed,
                          std::string_view Phrase, std::span<std::uint8_t>& Plain, THawNoteKey& Key,
                          TNoteStatus& Status, std::string& Detail) {
    Key.Wipe();
    Plain = {};
    Detail.clear();
    std::size_t PlainBytes = 0;
    if (!DecryptEnvelope(Envelope, Sealed, Phrase, PlainBytes, Status, Detail, &Key))
        return false;
    Plain = Sealed.first(PlainBytes);
    return true;
}

bool OpenNoteKeepingKey(std::string_view Text, std::string_view Phrase, Bytes& Plain,
                        THawNoteKey& Key, TNoteStatus& Status, std::string& Detail) {
    WipeBytes(Plain);
    Key.Wipe();
    Detail.clear();
    THawEnvelope Envelope;
    if (!ReadNote(Text, Envelope, Status, Detail))
        return false;
    std::size_t PlainBytes = 0;
    if (!DecryptEnvelope(Envelope, Envelope.Sealed, Phrase, PlainBytes, Status, Detail, &Key))
        return false;
    Envelope.Sealed.resize(PlainBytes);
    Plain = std::move(Envelope.Sealed);
    return true;
}

} // namespace haw
