// Sealing a text into a note, at once or in pieces, and opening one.
#pragma once

#include "notes/envelope.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace haw {

// The fixed key of notes sealed without a phrase: the built-in scramble text repeated and cut
// to Length bytes (empty for Length <= 0).
[[nodiscard]] Bytes ScrambleKey(std::int32_t Length);
// The key an envelope read from a note calls for: the scramble key, or the phrase's derived key.
// Key-derivation failures raise EHawCrypto; the caller wipes the key.
[[nodiscard]] SecretBytes NoteKey(const THawEnvelope& Envelope, std::string_view Phrase);
// The complete note (CR LF line breaks) for Plain. An empty Phrase seals without a phrase and
// ignores Iterations. Raises EHawCrypto on every failure. Plain is neither changed nor wiped.
[[nodiscard]] std::string SealNote(const Bytes& Plain, std::string_view Phrase,
                                   std::int32_t Iterations, std::string_view Cipher);
// Reads and opens a note. True with Status nsOk and the plaintext in Plain (the caller owns and
// wipes it), or false with Status and Detail. Key-derivation failures and non-crypto exceptions
// propagate.
bool OpenNote(std::string_view Text, std::string_view Phrase, Bytes& Plain, TNoteStatus& Status,
              std::string& Detail);
// Opens what ReadNoteInPlace read, decrypting Sealed where it is; Plain then views the plaintext
// at its start (the caller wipes that memory). Statuses, details and exceptions are OpenNote's.
bool OpenSealedInPlace(const THawEnvelope& Envelope, std::span<std::uint8_t> Sealed,
                       std::string_view Phrase, std::span<std::uint8_t>& Plain, TNoteStatus& Status,
                       std::string& Detail);

struct THawNoteKey; // notes/reseal.h

// SealNote for a text that arrives in pieces, handing the note out as it goes, so a text of any
// size needs buffers of a fixed size only. Joined, the output is the note SealNote writes for the
// same text, salt and nonce. The constructor refuses, draws and derives as SealNote does.
class TNoteSealer {
public:
    TNoteSealer(std::string_view Phrase, std::int32_t Iterations, std::string_view Cipher);
    // With a key kept from an earlier note: its cipher, key derivation and salt, a fresh nonce,
    // nothing derived. Refuses an empty key.
    explicit TNoteSealer(const THawNoteKey& Key);
    TNoteSealer(const TNoteSealer&) = delete;
    TNoteSealer& operator=(const TNoteSealer&) = delete;
    ~TNoteSealer();

    // The largest piece Add takes.
    static constexpr std::size_t MaxPiece = std::size_t{48} * 4096;
    // The room Add and Finish may need at Out.
    [[nodiscard]] std::size_t MaxChars() const noexcept;
    // The length of the whole note for a text of PlainBytes bytes.
    [[nodiscard]] std::uint64_t NoteLength(std::uint64_t PlainBytes) const noexcept;

    // Encrypts the next piece and writes the characters of the note that are now settled at Out
    // (the first call starts with the lines before the body); returns the position after them.
    char* Add(std::span<const std::uint8_t> Plain, char* Out);
    // The rest of the body and the END banner.
    char* Finish(char* Out);

    // Add in halves for a caller that runs them on two threads, each half's calls in the order
    // of the text: Encrypt enciphers a piece (at most MaxPiece) to Sealed (room for its size +
    // MaxSealedExtra; for the AEADs it may be the piece's own place) and returns the bytes
    // written; Encode takes them, as Add would, and writes the note's settled characters at Out
    // (room for MaxChars); Authenticate takes them too, before Finish (only CBC-HMAC has work
    // for it). Encrypt and Encode share state, so they run one after the other; Authenticate
    // may run beside either.
    static constexpr std::size_t MaxSealedExtra = 16;
    std::size_t Encrypt(std::span<const std::uint8_t> Plain, std::uint8_t* Sealed);
    char* Encode(std::span<const std::uint8_t> Sealed, char* Out);
    void Authenticate(std::span<const std::uint8_t> Sealed);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

} // namespace haw
