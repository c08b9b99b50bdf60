// The reader's judgement of a note's lines and the opener's of its cipher, shared by the whole-
// text forms and the forms for a text that arrives in pieces, so both say the same of a note.
#pragma once

#include "crypto/crypto.h"
#include "notes/envelope.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace haw::reading {

inline constexpr std::string_view MissingEnd = "missing END banner";
inline constexpr std::string_view BodyEmpty = "body is empty";
inline constexpr std::string_view BodyNotBase64 = "body is not valid base64";
inline constexpr std::string_view BodyTooShort = "body is too short to hold an authentication tag";

struct THeaderValues {
    std::int32_t Version = 0;
    std::string Cipher; // as written
    std::string Kdf;    // as written
    std::int32_t Iterations = 0;
    std::int32_t KeyBits = 0;
};

// The header line, judged in the reader's order: its syntax, then whether this program knows
// and can run what it names, then the key derivation's parameters.
bool CheckHeader(std::string_view Line, THeaderValues& H, TNoteStatus& Status, std::string& Detail);
// The key line, with the sizes the header's cipher needs.
bool CheckKeyLine(std::string_view Line, const std::string& Cipher, THawEnvelope& Envelope,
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
