#include "test_support.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace haw::test {

std::string Sha256Hex(const Bytes& Data) {
    unsigned char Digest[EVP_MAX_MD_SIZE];
    unsigned int Length = 0;
    if (EVP_Digest(Data.data(), Data.size(), Digest, &Length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("EVP_Digest failed");
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Hex;
    for (unsigned int I = 0; I < Length; ++I) {
        Hex += Digits[Digest[I] >> 4];
        Hex += Digits[Digest[I] & 15];
    }
    return Hex;
}

Bytes FromHex(std::string_view Hex) {
    if (Hex.size() % 2 != 0)
        throw std::invalid_argument("odd hex length");
    Bytes B;
    for (std::size_t I = 0; I < Hex.size(); I += 2)
        B.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(Hex.substr(I, 2)), nullptr, 16)));
    return B;
}

} // namespace haw::test
