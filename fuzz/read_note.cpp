// ReadNote on any text: the status and the detail are those of the reading steps done one by
// one on the split lines, they agree with the result and with the quick classification, and a
// note that reads is read again, field for field, after it is written out anew in the
// canonical layout.
#include "common/ascii.h"
#include "crypto/suites.h"
#include "fuzz_support.h"

#include <algorithm>
#include <vector>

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

// A name as a detail quotes it: its first 64 bytes, never half a UTF-8 sequence, and an
// ellipsis when there was more.
std::string Quoted(std::string_view Name) {
    if (Name.size() <= 64)
        return std::string(Name);
    std::size_t Cut = 64;
    while (Cut > 61 && (static_cast<unsigned char>(Name[Cut]) & 0xC0) == 0x80)
        --Cut;
    return std::string(Name.substr(0, Cut)) + "\xE2\x80\xA6";
}

struct TReference {
    haw::TNoteStatus Status = haw::TNoteStatus::nsNotArmoured;
    std::string Detail;
    haw::THawEnvelope Envelope;
};

// The reader's steps as written down, on a text split into lines first: the reader itself
// locates lines in place so that a huge note is never copied.
TReference ReferenceRead(std::string_view Text) {
    using haw::TNoteStatus;
    TReference R;
    std::vector<std::string_view> Lines;
    std::size_t Start = 0;
    for (std::size_t I = 0; I <= Text.size(); ++I) {
        if (I < Text.size() && Text[I] != '\r' && Text[I] != '\n')
            continue;
        Lines.push_back(Text.substr(Start, I - Start));
        if (I + 1 < Text.size() && Text[I] == '\r' && Text[I + 1] == '\n')
            ++I;
        Start = I + 1;
    }
    std::size_t First = Lines.size(), Last = 0;
    for (std::size_t I = 0; I < Lines.size(); ++I)
        if (!haw::IsBlank(Lines[I])) {
            First = std::min(First, I);
            Last = I;
        }
    if (First == Lines.size() || !haw::IsBannerLine(Lines[First], haw::StartKind))
        return R;
    R.Status = TNoteStatus::nsBadHeader;
    const auto Fail = [&R](TNoteStatus Status, std::string Detail) {
        R.Status = Status;
        R.Detail = std::move(Detail);
        return R;
    };
    if (Last < First + 3 || !haw::IsBannerLine(Lines[Last], haw::EndKind))
        return Fail(TNoteStatus::nsBadHeader, "missing END banner");
    std::int32_t Version = 0, Iterations = 0, KeyBits = 0;
    std::string Cipher, Kdf, Detail;
    if (!haw::ParseHeader(haw::Trim(Lines[First + 1]), Version, Cipher, Kdf, Iterations, KeyBits,
                          Detail))
        return Fail(TNoteStatus::nsBadHeader, Detail);
    if (Version != 1 && Version != 2)
        return Fail(TNoteStatus::nsNewerVersion, "format version " + std::to_string(Version));
    if (!haw::IsKnownCipher(Cipher))
        return Fail(TNoteStatus::nsNewerVersion, "unknown cipher: " + Quoted(Cipher));
    if (!haw::IsCipherAvailable(Cipher))
        return Fail(TNoteStatus::nsNoProvider, "this machine has no provider for " + Cipher);
    const int Bits = haw::CipherKeyBytes(Cipher) * 8;
    if (haw::AsciiSameText(Kdf, "none")) {
        if (Iterations != 0 || KeyBits != 0)
            return Fail(TNoteStatus::nsBadHeader,
                        "a scrambled note must carry zeroed KDF parameters");
    } else if (haw::AsciiSameText(Kdf, "pbkdf2-sha256")) {
        if (Iterations < 100000 || Iterations > 10000000)
            return Fail(TNoteStatus::nsBadHeader,
                        "iteration count " + std::to_string(Iterations) + " is out of range");
        if (KeyBits != Bits)
            return Fail(TNoteStatus::nsBadHeader, Cipher + " needs a " + std::to_string(Bits) +
                                                      "-bit key, header says " +
                                                      std::to_string(KeyBits));
    } else {
        return Fail(TNoteStatus::nsNewerVersion, "unknown key derivation: " + Quoted(Kdf));
    }
    haw::THawEnvelope& E = R.Envelope;
    if (!haw::ParseKeyLine(haw::Trim(Lines[First + 2]), E.Salt, E.Nonce, Detail))
        return Fail(TNoteStatus::nsBadHeader, Detail);
    if (E.Salt.size() != 16)
        return Fail(TNoteStatus::nsBadHeader,
                    "salt is " + std::to_string(E.Salt.size()) + " bytes, expected 16");
    const std::size_t NonceBytes = static_cast<std::size_t>(haw::CipherNonceBytes(Cipher));
    if (E.Nonce.size() != NonceBytes)
        return Fail(TNoteStatus::nsBadHeader, "nonce is " + std::to_string(E.Nonce.size()) +
                                                  " bytes, expected " + std::to_string(NonceBytes) +
                                                  " for " + Cipher);
    std::string Body;
    for (std::size_t I = First + 3; I < Last; ++I)
        Body.append(Lines[I]);
    if (haw::IsBlank(Body))
        return Fail(TNoteStatus::nsBadHeader, "body is empty");
    if (!haw::Base64Decode(Body, E.Sealed))
        return Fail(TNoteStatus::nsDamaged, "body is not valid base64");
    if (E.Sealed.size() < static_cast<std::size_t>(haw::CipherTagBytes(Cipher)))
        return Fail(TNoteStatus::nsDamaged, "body is too short to hold an authentication tag");
    E.Version = Version;
    E.Cipher = haw::AsciiLowerCase(Cipher);
    E.Kdf = haw::AsciiLowerCase(Kdf);
    E.Iterations = Iterations;
    E.KeyBits = KeyBits;
    E.Header = haw::FormatHeader(Version, E.Cipher, E.Kdf, Iterations, KeyBits);
    return Fail(TNoteStatus::nsOk, "");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text = hawfuzz::AsText(Data, Size);
    haw::THawEnvelope Envelope;
    haw::TNoteStatus Status{};
    std::string Detail = "stale";
    const bool Ok = haw::ReadNote(Text, Envelope, Status, Detail);

    const TReference Expected = ReferenceRead(Text);
    FUZZ_CHECK(Status == Expected.Status && Detail == Expected.Detail);
    if (Ok)
        FUZZ_CHECK(hawfuzz::SameEnvelope(Envelope, Expected.Envelope));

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
