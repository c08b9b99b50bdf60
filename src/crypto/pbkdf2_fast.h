// PBKDF2-HMAC-SHA256 that spends each iteration on two bare SHA-256 compressions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace haw {

// The compression behind the iteration loop. Automatic takes the CPU's SHA extensions where it
// has them and OpenSSL's SHA256_Transform (its own best code for the CPU) elsewhere. The other
// two values exist so tests and benchmarks can run each path on purpose.
enum class TKdfEngine : std::uint8_t { keAutomatic, keOpenSslTransform, keShaExtensions };

// True when Engine can run on this CPU (Automatic and OpenSslTransform always can).
[[nodiscard]] bool KdfEngineAvailable(TKdfEngine Engine) noexcept;

// Writes OutLen bytes of PBKDF2-HMAC-SHA256 (RFC 8018) to Out. The caller checks the arguments:
// Iterations >= 1, Pass and Salt may be null only with a length of 0. Output blocks are
// independent, so from the second 32-byte block on, every other block runs on a helper thread
// (sequentially if no thread can be started). An engine the CPU lacks falls back to
// OpenSslTransform.
void Pbkdf2HmacSha256Fast(const std::uint8_t* Pass, std::size_t PassLen, const std::uint8_t* Salt,
                          std::size_t SaltLen, std::uint32_t Iterations, std::uint8_t* Out,
                          std::size_t OutLen, TKdfEngine Engine = TKdfEngine::keAutomatic) noexcept;

} // namespace haw
