// The key a note is sealed with, derived once and kept for sealing the same text again.
#include "notes/reseal.h"

#include "common/ascii.h"
#include "common/wipe.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"

namespace haw {

void THawNoteKey::Wipe() noexcept {
    WipeSecret(Key);
    Cipher.clear();
    Kdf.clear();
    Iterations = 0;
    KeyBits = 0;
    Salt.clear();
}

// The envelope's parameters without its nonce and body, for NoteKey and the header.
THawEnvelope KeyEnvelope(const THawNoteKey& Key) {
    THawEnvelope Envelope;
    Envelope.Version = FormatVersion;
    Envelope.Cipher = Key.Cipher;
    Envelope.Kdf = Key.Kdf;
    Envelope.Iterations = Key.Iterations;
    Envelope.KeyBits = Key.KeyBits;
    Envelope.Salt = Key.Salt;
    Envelope.Header = FormatHeader(FormatVersion, Key.Cipher, Key.Kdf, Key.Iterations, Key.KeyBits);
    return Envelope;
}

THawNoteKey DeriveNoteKey(std::string_view Phrase, std::int32_t Iterations,
                          std::string_view Cipher) {
    if (!IsKnownCipher(Cipher))
        throw EHawCrypto("Unknown cipher: " + std::string(Cipher));
    if (!IsCipherAvailable(Cipher))
        throw EHawCrypto("This machine has no provider for " + std::string(Cipher));
    const bool WithPhrase = !Phrase.empty();
    if (WithPhrase && (Iterations < MinIterations || Iterations > MaxIterations))
        throw EHawCrypto("Iteration count " + std::to_string(Iterations) + " is outside " +
                         std::to_string(MinIterations) + ".." + std::to_string(MaxIterations));
    THawNoteKey Key;
    Key.Cipher = AsciiLowerCase(Cipher);
    // Drawn also for a scrambled note, as SealNote does.
    Key.Salt = RandomBytes(SaltBytes);
    if (WithPhrase) {
        Key.Kdf = KdfPbkdf2;
        Key.Iterations = Iterations;
        Key.KeyBits = CipherKeyBytes(Cipher) * 8;
    } else {
        Key.Kdf = KdfNone;
    }
    Key.Key = NoteKey(KeyEnvelope(Key), Phrase);
    return Key;
}

} // namespace haw
