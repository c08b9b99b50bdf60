// ReadNote on any text: the status and the detail agree with the result and with the quick
// classification, and a note that reads is read again, field for field, after it is written
// out anew in the canonical layout.
#include "common/ascii.h"
#include "crypto/suites.h"
#include "fuzz_support.h"

namespace {

void CheckEnvelope(const haw::THawEnvelope& E) {
    FUZZ_CHECK(haw::IsKnownCipher(E.Cipher) && haw::IsCipherAvailable(E.Cipher));
    FUZZ_CHECK(E.Cipher == haw::AsciiLowerCase(E.Cipher));
    FUZZ_CHECK(E.Salt.size() == static_cast<std::size_t>(haw::SaltBytes));
    FUZZ_CHECK(E.Nonce.size() == static_cast<std::size_t>(haw::CipherNonceBytes(E.Cipher)));
    FUZZ_CHECK(E.Sealed.size() >= static_cast<std::size_t>(haw::CipherTagBytes(E.Cipher)));
    if (E.Kdf == haw::KdfNone) {
        FUZZ_CHECK(E.Iterations == 0 && E.KeyBits == 0);
    } else {
        FUZZ_CHECK(E.Kdf == haw::KdfPbkdf2);
        FUZZ_CHECK(E.Iterations >= haw::MinIterations && E.Iterations <= haw::MaxIterations);
        FUZZ_CHECK(E.KeyBits == haw::CipherKeyBytes(E.Cipher) * 8);
    }

    // The header is canonical: parsing and formatting it again is the identity.
    std::int32_t Version = 0, Iterations = 0, KeyBits = 0;
    std::string Cipher, Kdf, Detail;
    FUZZ_CHECK(haw::ParseHeader(E.Header, Version, Cipher, Kdf, Iterations, KeyBits, Detail));
    FUZZ_CHECK(Version == 1 || Version == 2);
    FUZZ_CHECK(Cipher == E.Cipher && Kdf == E.Kdf && Iterations == E.Iterations &&
               KeyBits == E.KeyBits);
    FUZZ_CHECK(haw::FormatHeader(Version, Cipher, Kdf, Iterations, KeyBits) == E.Header);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text = hawfuzz::AsText(Data, Size);
    haw::THawEnvelope Envelope;
    haw::TNoteStatus Status{};
    std::string Detail = "stale";
    const bool Ok = haw::ReadNote(Text, Envelope, Status, Detail);

    const auto Code = static_cast<unsigned>(Status);
    FUZZ_CHECK(Code <= 6 && Status != haw::TNoteStatus::nsWrongPhrase);
    FUZZ_CHECK(Ok == (Status == haw::TNoteStatus::nsOk));
    FUZZ_CHECK(haw::NoteStatusMessage(Status).empty() == Ok);
    if (Ok || Status == haw::TNoteStatus::nsNotArmoured)
        FUZZ_CHECK(Detail.empty());
    else
        FUZZ_CHECK(!Detail.empty());
    // Both look for the START banner on the first non-blank line.
    const haw::TTextKind Kind = haw::ClassifyText(Text);
    FUZZ_CHECK((Kind == haw::TTextKind::tkPlain) == (Status == haw::TNoteStatus::nsNotArmoured));
    if (!Ok)
        return 0;

    CheckEnvelope(Envelope);
    const std::string Rebuilt = hawfuzz::RebuildNote(Envelope);
    haw::THawEnvelope Again;
    FUZZ_CHECK(haw::ReadNote(Rebuilt, Again, Status, Detail));
    FUZZ_CHECK(hawfuzz::SameEnvelope(Envelope, Again));
    FUZZ_CHECK(
        haw::ClassifyText(Rebuilt) ==
        (Envelope.Kdf == haw::KdfNone ? haw::TTextKind::tkScrambled : haw::TTextKind::tkEncrypted));

    // A scrambled note needs no key derivation, so the cipher runs at full speed.
    if (Envelope.Kdf == haw::KdfNone) {
        haw::Bytes Plain;
        const bool Opened = haw::OpenNote(Text, "", Plain, Status, Detail);
        FUZZ_CHECK(Opened == (Status == haw::TNoteStatus::nsOk));
        FUZZ_CHECK(Opened || Status == haw::TNoteStatus::nsWrongPhrase ||
                   Status == haw::TNoteStatus::nsDamaged);
        FUZZ_CHECK(Opened || Plain.empty());
        haw::Bytes PlainAgain;
        FUZZ_CHECK(haw::OpenNote(Rebuilt, "", PlainAgain, Status, Detail) == Opened);
        FUZZ_CHECK(PlainAgain == Plain);
    }
    return 0;
}
