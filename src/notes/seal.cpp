// Sealing plaintext into a note and opening it again.
#include "common/ascii.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/envelope.h"

#include <algorithm>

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

std::string SealNote(const Bytes& Plain, std::string_view Phrase, std::int32_t Iterations,
                     std::string_view Cipher) {
    if (!IsKnownCipher(Cipher))
        throw EHawCrypto("Unknown cipher: " + std::string(Cipher));
    if (!IsCipherAvailable(Cipher))
        throw EHawCrypto("This machine has no provider for " + std::string(Cipher));
    const bool WithPhrase = !Phrase.empty();
    if (WithPhrase && (Iterations < MinIterations || Iterations > MaxIterations))
        throw EHawCrypto("Iteration count " + std::to_string(Iterations) + " is outside " +
                         std::to_string(MinIterations) + ".." + std::to_string(MaxIterations));

    const std::int32_t KeyBytes = CipherKeyBytes(Cipher);
    THawEnvelope Envelope;
    // Both are drawn, salt first, also for a scrambled note whose salt serves no purpose.
    Envelope.Salt = RandomBytes(SaltBytes);
    Envelope.Nonce = RandomBytes(CipherNonceBytes(Cipher));
    Envelope.Cipher = AsciiLowerCase(Cipher);

    Bytes Key;
    TWipeGuard KeyGuard(Key);
    if (WithPhrase) {
        Envelope.Kdf = KdfPbkdf2;
        Envelope.Iterations = Iterations;
        Envelope.KeyBits = KeyBytes * 8;
        Key = Pbkdf2Sha256(Phrase, Envelope.Salt, Iterations, KeyBytes);
    } else {
        Envelope.Kdf = KdfNone;
        Key = ScrambleKey(KeyBytes);
    }
    Envelope.Header = FormatHeader(FormatVersion, Envelope.Cipher, Envelope.Kdf,
                                   Envelope.Iterations, Envelope.KeyBits);
    Envelope.Sealed =
        CipherEncrypt(Envelope.Cipher, Plain, Key, Envelope.Nonce, ToBytes(Envelope.Header));
    WipeBytes(Key);

    // One buffer for the whole note: a body of hundreds of megabytes is not copied again.
    constexpr std::string_view Crlf = "\r\n";
    constexpr std::string_view SaltName = "salt=";
    constexpr std::string_view NonceName = " nonce=";
    const std::string Start = StartBanner();
    const std::string End = EndBanner();
    const std::size_t Size = Start.size() + Envelope.Header.size() + SaltName.size() +
                             Base64EncodedLength(Envelope.Salt.size(), 0) + NonceName.size() +
                             Base64EncodedLength(Envelope.Nonce.size(), 0) +
                             Base64EncodedLength(Envelope.Sealed.size(), BodyLineWidth) +
                             End.size() + 5 * Crlf.size();
    std::string Note(Size, '\0');
    char* Out = Note.data();
    const auto Put = [&Out](std::string_view S) { Out = std::copy(S.begin(), S.end(), Out); };
    Put(Start);
    Put(Crlf);
    Put(Envelope.Header);
    Put(Crlf);
    Put(SaltName);
    Out = Base64EncodeInto(Envelope.Salt, 0, Out);
    Put(NonceName);
    Out = Base64EncodeInto(Envelope.Nonce, 0, Out);
    Put(Crlf);
    Out = Base64EncodeInto(Envelope.Sealed, BodyLineWidth, Out);
    Put(Crlf);
    Put(End);
    Put(Crlf);
    return Note;
}

bool OpenNote(std::string_view Text, std::string_view Phrase, Bytes& Plain, TNoteStatus& Status,
              std::string& Detail) {
    WipeBytes(Plain);
    Detail.clear();
    THawEnvelope Envelope;
    if (!ReadNote(Text, Envelope, Status, Detail))
        return false;

    // The canonical header, not the raw line: spelling variants of the same values still open.
    const Bytes Aad = ToBytes(Envelope.Header);
    Bytes Key;
    TWipeGuard KeyGuard(Key);
    if (AsciiSameText(Envelope.Kdf, KdfNone))
        Key = ScrambleKey(CipherKeyBytes(Envelope.Cipher));
    else
        Key = Pbkdf2Sha256(Phrase, Envelope.Salt, Envelope.Iterations, Envelope.KeyBits / 8);

    try {
        Plain = CipherDecrypt(Envelope.Cipher, Envelope.Sealed, Key, Envelope.Nonce, Aad);
    } catch (const EHawAuth& E) {
        Status = TNoteStatus::nsWrongPhrase;
        Detail = E.what();
        return false;
    } catch (const EHawCrypto& E) {
        Status = TNoteStatus::nsDamaged;
        Detail = E.what();
        return false;
    }
    Status = TNoteStatus::nsOk;
    return true;
}

} // namespace haw
