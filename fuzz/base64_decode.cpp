// Base64Decode against the decoding rules written out step by step, and the round trip through
// Base64Encode at one line and at an input-chosen width.
#include "fuzz_support.h"
#include "notes/base64.h"

#include <string>

namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char C) {
    const std::size_t At = Alphabet.find(C);
    return At == std::string_view::npos ? -1 : static_cast<int>(At);
}

bool IsTolerated(char C) {
    return C == '\t' || C == '\n' || C == '\r' || C == ' ';
}

// Slow and literal: strip, count the pad run, pad to whole groups, decode group by group.
bool ReferenceDecode(std::string_view Text, haw::Bytes& Out) {
    Out.clear();
    std::string S;
    for (const char C : Text)
        if (!IsTolerated(C))
            S += C;
    if (S.empty())
        return true;
    std::size_t Run = 0;
    while (Run < S.size() && S[S.size() - 1 - Run] == '=')
        ++Run;
    if (Run > 2)
        return false;
    const std::string_view Data = std::string_view(S).substr(0, S.size() - Run);
    if (Data.find('=') != std::string_view::npos || Data.size() % 4 == 1 || Data.empty())
        return false;
    std::size_t Pads = Run;
    while (S.size() % 4 != 0) {
        S += '=';
        ++Pads;
    }
    const std::size_t Length = S.size() / 4 * 3 - Pads;
    for (std::size_t G = 0; G < S.size(); G += 4) {
        int V[4];
        for (int K = 0; K < 4; ++K) {
            V[K] = ValueOf(S[G + K]);
            if (V[K] < 0 && (K < 2 || S[G + K] != '='))
                return false;
            if (V[K] < 0)
                V[K] = 0;
        }
        const std::uint8_t B[3] = {static_cast<std::uint8_t>((V[0] << 2) | (V[1] >> 4)),
                                   static_cast<std::uint8_t>(((V[1] & 15) << 4) | (V[2] >> 2)),
                                   static_cast<std::uint8_t>(((V[2] & 3) << 6) | V[3])};
        for (const std::uint8_t Byte : B)
            if (Out.size() < Length)
                Out.push_back(Byte);
    }
    return true;
}

std::string WithoutBlanksAndPads(std::string_view Text) {
    std::string S;
    for (const char C : Text)
        if (!IsTolerated(C) && C != '=')
            S += C;
    return S;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text = hawfuzz::AsText(Data, Size);
    haw::Bytes Decoded{1, 2, 3};
    const bool Ok = haw::Base64Decode(Text, Decoded);
    haw::Bytes Expected;
    const bool ExpectedOk = ReferenceDecode(Text, Expected);
    FUZZ_CHECK(Ok == ExpectedOk);
    if (!Ok)
        return 0;
    FUZZ_CHECK(Decoded == Expected);

    // Same characters again, but for the bits of the last character that fall beyond the data.
    const std::string Given = WithoutBlanksAndPads(Text);
    const std::string Encoded = haw::Base64Encode(Decoded, 0);
    FUZZ_CHECK(Encoded.size() == haw::Base64EncodedLength(Decoded.size(), 0));
    FUZZ_CHECK(Encoded.size() % 4 == 0);
    const std::string Again = WithoutBlanksAndPads(Encoded);
    FUZZ_CHECK(Again.size() == Given.size());
    if (!Given.empty()) {
        FUZZ_CHECK(Again.compare(0, Again.size() - 1, Given, 0, Given.size() - 1) == 0);
        const int Ignored = Given.size() % 4 == 2 ? 4 : Given.size() % 4 == 3 ? 2 : 0;
        FUZZ_CHECK(ValueOf(Again.back()) >> Ignored == ValueOf(Given.back()) >> Ignored);
        FUZZ_CHECK((ValueOf(Again.back()) & ((1 << Ignored) - 1)) == 0);
    }

    // Lines of exactly Width characters but the last, joined by CR LF, decoding to the same.
    const std::int32_t Width = static_cast<std::int32_t>(Size % 97) - 8;
    const std::string Wrapped = haw::Base64Encode(Decoded, Width);
    FUZZ_CHECK(Wrapped.size() == haw::Base64EncodedLength(Decoded.size(), Width));
    if (Width <= 0) {
        FUZZ_CHECK(Wrapped == Encoded);
    } else {
        std::size_t Pos = 0;
        std::string Joined;
        while (Pos < Wrapped.size()) {
            const std::size_t Break = Wrapped.find("\r\n", Pos);
            const std::size_t End = Break == std::string::npos ? Wrapped.size() : Break;
            FUZZ_CHECK(End - Pos <= static_cast<std::size_t>(Width));
            FUZZ_CHECK(Break == std::string::npos || End - Pos == static_cast<std::size_t>(Width));
            Joined.append(Wrapped, Pos, End - Pos);
            Pos = Break == std::string::npos ? Wrapped.size() : Break + 2;
        }
        FUZZ_CHECK(Joined == Encoded);
    }
    haw::Bytes Back;
    FUZZ_CHECK(haw::Base64Decode(Wrapped, Back) && Back == Decoded);
    return 0;
}
