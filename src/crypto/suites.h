// The cipher catalogue: the three ciphers a note can name, their sizes, and the dispatch that
// seals and opens bytes with each of them.
#pragma once

#include "common/bytes.h"

#include <string>
#include <string_view>
#include <vector>

namespace haw {

[[nodiscard]] std::vector<std::string> CipherIds();
[[nodiscard]] bool IsKnownCipher(std::string_view Id) noexcept;
[[nodiscard]] bool IsCipherAvailable(std::string_view Id) noexcept;
[[nodiscard]] std::string CipherDisplayName(std::string_view Id);
[[nodiscard]] int CipherKeyBytes(std::string_view Id) noexcept;
[[nodiscard]] int CipherNonceBytes(std::string_view Id) noexcept;
[[nodiscard]] int CipherTagBytes(std::string_view Id) noexcept;

[[nodiscard]] Bytes CipherEncrypt(std::string_view Cipher, const Bytes& Plain, const Bytes& Key,
                                  const Bytes& Nonce, const Bytes& Aad);
[[nodiscard]] Bytes CipherDecrypt(std::string_view Cipher, const Bytes& Sealed, const Bytes& Key,
                                  const Bytes& Nonce, const Bytes& Aad);

} // namespace haw
