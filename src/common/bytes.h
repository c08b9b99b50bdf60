#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace haw {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view S) { return Bytes(S.begin(), S.end()); }

inline std::string ToString(const Bytes& B) { return std::string(B.begin(), B.end()); }

} // namespace haw
