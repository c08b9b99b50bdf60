#include "common/ascii.h"

namespace haw {

char AsciiUpper(char C) noexcept {
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C;
}

char AsciiLower(char C) noexcept {
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + 32) : C;
}

std::string AsciiUpperCase(std::string_view S) {
    std::string R(S);
    for (char& C : R)
        C = AsciiUpper(C);
    return R;
}

std::string AsciiLowerCase(std::string_view S) {
    std::string R(S);
    for (char& C : R)
        C = AsciiLower(C);
    return R;
}

bool AsciiSameText(std::string_view A, std::string_view B) noexcept {
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (AsciiLower(A[I]) != AsciiLower(B[I]))
            return false;
    return true;
}

static bool IsTrimmed(char C) noexcept {
    return static_cast<unsigned char>(C) <= 0x20;
}

std::string_view Trim(std::string_view S) noexcept {
    while (!S.empty() && IsTrimmed(S.front()))
        S.remove_prefix(1);
    while (!S.empty() && IsTrimmed(S.back()))
        S.remove_suffix(1);
    return S;
}

bool IsBlank(std::string_view S) noexcept {
    return Trim(S).empty();
}

static int HexDigit(char C) noexcept {
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

bool TryParseInt32(std::string_view S, std::int32_t& Value) noexcept {
    std::size_t I = 0;
    while (I < S.size() && (S[I] == ' ' || S[I] == '\t'))
        ++I;
    bool Negative = false;
    if (I < S.size() && (S[I] == '+' || S[I] == '-')) {
        Negative = S[I] == '-';
        ++I;
    }
    bool Hex = false;
    if (I < S.size() && (S[I] == '$' || S[I] == 'x' || S[I] == 'X')) {
        Hex = true;
        ++I;
    } else if (I + 1 < S.size() && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
        Hex = true;
        I += 2;
    }
    if (I >= S.size())
        return false;
    std::uint64_t Acc = 0;
    for (; I < S.size(); ++I) {
        const int D = Hex ? HexDigit(S[I]) : ((S[I] >= '0' && S[I] <= '9') ? S[I] - '0' : -1);
        if (D < 0)
            return false;
        Acc = Acc * (Hex ? 16u : 10u) + static_cast<unsigned>(D);
        if (Acc > 0xFFFFFFFFull)
            return false;
    }
    if (Hex) {
        std::uint32_t Pattern = static_cast<std::uint32_t>(Acc);
        if (Negative)
            Pattern = 0u - Pattern;
        Value = static_cast<std::int32_t>(Pattern);
        return true;
    }
    const std::int64_t Signed =
        Negative ? -static_cast<std::int64_t>(Acc) : static_cast<std::int64_t>(Acc);
    if (Signed < INT32_MIN || Signed > INT32_MAX)
        return false;
    Value = static_cast<std::int32_t>(Signed);
    return true;
}

} // namespace haw
