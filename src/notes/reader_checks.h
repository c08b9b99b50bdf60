// The reader's judgement of a note's lines and the opener's of its cipher, shared by the whole-
// text forms and the forms for a text that arrives in pieces, so both say the same of a note.
#pragma once

#include "crypto/crypto.h"
#include "notes/envelope.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace haw::reading {

inline constexpr std::string_view MissingEnd = "missing END banner";
inline constexpr std::string_view BodyEmpty = "body is empty";
inline constexpr std::string_view BodyNotBase64 = "body is not valid base64";
inline constexpr std::string_view BodyTooShort = "body is too short to hold an authentication tag";
inline constexpr std::string_view KeyNotPairs = "key line is not name=value pairs";
inline constexpr std::string_view SaltNotBase64 = "salt is not valid base64";
inline constexpr std::string_view NonceNotBase64 = "nonce is not valid base64";
inline constexpr std::string_view UnknownKey = "unknown key "; // then the lower-cased name
inline constexpr std::string_view SaltMissing = "salt is missing";
inline constexpr std::string_view NonceMissing = "nonce is missing";

// The header fields the reader looks at; those after them only count.
inline constexpr std::size_t HeaderFieldsRead = 6;

// A name a detail quotes (a header's cipher or key derivation, a key-line name) comes from
// whoever wrote the note: beyond this many bytes it is cut, so that no message grows with it.
inline constexpr std::size_t QuotedNameBytes = 64;
// The bytes of such a name that are kept: enough to judge it (a longer one is no name the reader
// knows) and to quote it.
inline constexpr std::size_t KeptNameBytes = QuotedNameBytes + 1;
// Name as a detail quotes it, from at least its first KeptNameBytes bytes: whole when it has at
// most QuotedNameBytes, otherwise cut there, before a UTF-8 sequence rather than inside it, and
// followed by an ellipsis (U+2026).
[[nodiscard]] std::string QuotedName(std::string_view Name);

struct THeaderValues {
    std::int32_t Version = 0;
    std::string Cipher; // as written, its first KeptNameBytes bytes at most
    std::string Kdf;    // as written, its first KeptNameBytes bytes at most
    std::int32_t Iterations = 0;
    std::int32_t KeyBits = 0;
};

// The header line, judged in the reader's order: its syntax, then whether this program knows
// and can run what it names, then the key derivation's parameters.
bool CheckHeader(std::string_view Line, THeaderValues& H, TNoteStatus& Status, std::string& Detail);
// CheckHeader on the line's fields: split at its slashes, trimmed, empty ones dropped. Fields
// holds at least the first HeaderFieldsRead of them (all when fewer), Count says how many; a name
// among them needs only its first KeptNameBytes bytes.
bool CheckHeaderFields(std::span<const std::string_view> Fields, std::size_t Count,
                       THeaderValues& H, TNoteStatus& Status, std::string& Detail);
// Whether field Index of a header whose first two fields are First and Second is a name (the
// cipher or the key derivation) that CheckHeaderFields may quote in its detail; every other field
// matters only as the magic word or as a number.
bool IsQuotedHeaderField(std::string_view First, std::string_view Second, std::size_t Index);
// The key line, with the sizes the header's cipher needs.
bool CheckKeyLine(std::string_view Line, const std::string& Cipher, THawEnvelope& Envelope,
                  std::string& Detail);
// The last checks of the key line: the salt's and the nonce's sizes in bytes.
bool CheckKeySizes(std::uint64_t SaltSize, std::uint64_t NonceSize, const std::string& Cipher,
                   std::string& Detail);
// The envelope's header values and canonical header line.
void FillEnvelope(const THeaderValues& H, THawEnvelope& Envelope);

// Runs a cipher step of opening a note: a failed tag is a wrong phrase (or an altered note),
// any other cipher failure a damaged note. False with that status and the cipher's message.
template <class TStep> bool RunCipherStep(TStep&& Step, TNoteStatus& Status, std::string& Detail) {
    try {
        Step();
    } catch (const EHawAuth& E) {
        Status = TNoteStatus::nsWrongPhrase;
        Detail = E.what();
        return false;
    } catch (const EHawCrypto& E) {
        Status = TNoteStatus::nsDamaged;
        Detail = E.what();
        return false;
    }
    return true;
}

} // namespace haw::reading
