// Sealing a text again with the key of the note it came from, without asking for the phrase: the
// editor keeps the derived key (never the phrase) while it shows the note's text, and seals that
// text again when the screen locks. The new note has the old one's cipher, key derivation and
// salt, so the same phrase opens it, and a fresh nonce.
#pragma once

#include "common/bytes.h"
#include "common/secret_memory.h"
#include "notes/envelope.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace haw {

// A derived key and the parameters it was derived with. Empty when the text shown came from no
// note; the key is wiped by Wipe and when the object goes.
struct THawNoteKey {
    std::string Cipher; // lower case
    std::string Kdf;
    std::int32_t Iterations = 0;
    std::int32_t KeyBits = 0;
    Bytes Salt;
    SecretBytes Key;

    [[nodiscard]] bool Empty() const noexcept { return Key.empty(); }
    void Wipe() noexcept;
};

// Draws a salt and derives the key SealNote would for Phrase (the scramble key for an empty
// one). Refuses an unknown or unavailable cipher and iterations out of range as SealNote does.
[[nodiscard]] THawNoteKey DeriveNoteKey(std::string_view Phrase, std::int32_t Iterations,
                                        std::string_view Cipher);

// OpenSealedInPlace that also hands out the key that opened the note (in whichever form of the
// phrase); Key is wiped first and stays empty on failure.
bool OpenSealedKeepingKey(const THawEnvelope& Envelope, std::span<std::uint8_t> Sealed,
                          std::string_view Phrase, std::span<std::uint8_t>& Plain, THawNoteKey& Key,
                          TNoteStatus& Status, std::string& Detail);
// OpenNote that also hands out the key, as OpenSealedKeepingKey does.
bool OpenNoteKeepingKey(std::string_view Text, std::string_view Phrase, Bytes& Plain,
                        THawNoteKey& Key, TNoteStatus& Status, std::string& Detail);

// The envelope a kept key seals with: its parameters and the current format's header, without
// a nonce or body.
[[nodiscard]] THawEnvelope KeyEnvelope(const THawNoteKey& Key);

// The complete note for Plain sealed with Key (CR LF line breaks), as SealNote writes it; for a
// text in pieces, TNoteSealer(Key) in notes/envelope.h. Raises EHawCrypto.
[[nodiscard]] std::string ResealNote(const Bytes& Plain, const THawNoteKey& Key);

} // namespace haw
