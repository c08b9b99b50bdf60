/*
 * Turns hex text into bytes and back, hashes through OpenSSL and builds filler for the tests.
 * Decoding takes two characters at a time through Nibble, which throws on a character that is no
 * hex digit. Encoding and both hash overloads end in HexOf, so their output is lower case
 * throughout. No state is kept between calls; the seeded filler advances the generator that its
 * caller passes in.
 */
#include "support/test_bytes.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace haw::test {

namespace {

int Nibble(char C) {
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    throw std::invalid_argument(std::string("not a hex digit: '") + C + "'");
}

std::string HexOf(const unsigned char* Data, std::size_t Size) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Out;
    Out.reserve(Size * 2);
    for (std::size_t I = 0; I < Size; ++I) {
        // The high four bits come first: 0xAB gives index 10 and then 11, hence "ab".
        Out += Digits[Data[I] >> 4];
        Out += Digits[Data[I] & 15];
    }
    return Out;
}

} // namespace

Bytes FromHex(std::string_view Hex) {
    // Checked up front because the loop reads Hex[I + 1] without a bounds test of its own.
    if (Hex.size() % 2 != 0)
        throw std::invalid_argument("odd hex length: " + std::to_string(Hex.size()));
    Bytes Out;
    Out.reserve(Hex.size() / 2);
    for (std::size_t I = 0; I < Hex.size(); I += 2)
        Out.push_back(static_cast<std::uint8_t>(Nibble(Hex[I]) * 16 + Nibble(Hex[I + 1])));
    return Out;
}

std::string ToHex(const Bytes& Data) {
    return HexOf(Data.data(), Data.size());
}

std::string Sha256Hex(std::string_view Data) {
    unsigned char Digest[EVP_MAX_MD_SIZE];
    unsigned int Length = 0;
    if (EVP_Digest(Data.data(), Data.size(), Digest, &Length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return HexOf(Digest, Length);
}

std::string Sha256Hex(const Bytes& Data) {
    return Sha256Hex(std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size()));
}

Bytes Concat(Bytes A, const Bytes& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

Bytes Pattern(std::size_t Length, std::uint8_t Start) {
    Bytes Out(Length);
    for (std::size_t I = 0; I < Length; ++I)
        Out[I] = static_cast<std::uint8_t>(Start + I * 7);
    return Out;
}

Bytes SeededBytes(std::size_t Size, std::mt19937& Gen) {
    Bytes B(Size);
    // Each byte uses up one full draw and keeps its low eight bits, so the generator moves on by
    // exactly Size steps.
    for (auto& V : B)
        V = static_cast<std::uint8_t>(Gen());
    return B;
}

} // namespace haw::test
