// ParseHeader and ParseKeyLine on any line: a failure always says why, a success says nothing,
// and what was parsed is parsed again to the same values once it is written out canonically.
#include "common/ascii.h"
#include "fuzz_support.h"

namespace {

void CheckHeader(std::string_view Line) {
    std::int32_t Version = -7, Iterations = -7, KeyBits = -7;
    std::string Cipher = "stale", Kdf = "stale", Detail = "stale";
    const bool Ok = haw::ParseHeader(Line, Version, Cipher, Kdf, Iterations, KeyBits, Detail);
    FUZZ_CHECK(Ok == Detail.empty());
    if (!Ok)
        return;
    FUZZ_CHECK(!Cipher.empty());
    if (Version >= 3) {
        // Only enough to name the version.
        FUZZ_CHECK(Kdf.empty() && Iterations == 0 && KeyBits == 0);
        return;
    }
    FUZZ_CHECK(!Kdf.empty());
    if (Version == 1)
        FUZZ_CHECK(Cipher == "aes-256-gcm");

    const std::string Header = haw::FormatHeader(Version, Cipher, Kdf, Iterations, KeyBits);
    FUZZ_CHECK(haw::Trim(Header) == Header);
    std::int32_t V2 = 0, I2 = 0, K2 = 0;
    std::string C2, D2, Detail2;
    FUZZ_CHECK(haw::ParseHeader(Header, V2, C2, D2, I2, K2, Detail2));
    FUZZ_CHECK(V2 == Version && I2 == Iterations && K2 == KeyBits);
    FUZZ_CHECK(C2 == haw::AsciiLowerCase(Cipher) && D2 == haw::AsciiLowerCase(Kdf));
    FUZZ_CHECK(haw::FormatHeader(V2, C2, D2, I2, K2) == Header);
}

void CheckKeyLine(std::string_view Line) {
    haw::Bytes Salt{1}, Nonce{2};
    std::string Detail = "stale";
    const bool Ok = haw::ParseKeyLine(Line, Salt, Nonce, Detail);
    FUZZ_CHECK(Ok == Detail.empty());
    if (!Ok)
        return;
    const std::string Salt64 = haw::Base64Encode(Salt, 0);
    const std::string Nonce64 = haw::Base64Encode(Nonce, 0);
    for (const std::string& Written :
         {"salt=" + Salt64 + " nonce=" + Nonce64, "NONCE=" + Nonce64 + "\t \tSalt=" + Salt64}) {
        haw::Bytes S, N;
        std::string D;
        FUZZ_CHECK(haw::ParseKeyLine(Written, S, N, D));
        FUZZ_CHECK(S == Salt && N == Nonce);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // The reader hands both functions trimmed lines.
    const std::string_view Line = haw::Trim(hawfuzz::AsText(Data, Size));
    CheckHeader(Line);
    CheckKeyLine(Line);
    return 0;
}
