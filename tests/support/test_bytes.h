// Bytes as the tests write them: hex both ways, SHA-256 in hex, filler with a pattern or from a
// seeded generator. Kept apart from the program's own code, so a fault there cannot hide in the
// expected values.
#pragma once

#include "common/bytes.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace haw::test {

// Either case; throws std::invalid_argument on an odd length or a character that is not a digit.
[[nodiscard]] Bytes FromHex(std::string_view Hex);
// Lower case, as the vector files write it.
[[nodiscard]] std::string ToHex(const Bytes& Data);

[[nodiscard]] std::string Sha256Hex(std::string_view Data);
[[nodiscard]] std::string Sha256Hex(const Bytes& Data);

[[nodiscard]] Bytes Concat(Bytes A, const Bytes& B);
// Start, Start + 7, Start + 14, ... (mod 256): every neighbour differs, and no randomness.
[[nodiscard]] Bytes Pattern(std::size_t Length, std::uint8_t Start);
// Size bytes from Gen, so that a seed names the data.
[[nodiscard]] Bytes SeededBytes(std::size_t Size, std::mt19937& Gen);

} // namespace haw::test
