// Byte buffers and the few conversions every layer makes between bytes and text. The note format
// is ASCII and the core's text is UTF-8, so a view of the same bytes as text costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <vector>

namespace haw {

using Bytes = std::vector<std::uint8_t>;
// A key where it lies, so that keys held in secret memory (common/secret_memory.h) need no copy.
using TKeyView = std::span<const std::uint8_t>;

inline Bytes ToBytes(std::string_view S) {
    return Bytes(S.begin(), S.end());
}

inline std::string ToString(const Bytes& B) {
    return std::string(B.begin(), B.end());
}

// The same bytes as text, for any contiguous buffer of them (Bytes, SecretBytes).
[[nodiscard]] inline std::string_view AsText(std::span<const std::uint8_t> Data) noexcept {
    return {reinterpret_cast<const char*>(Data.data()), Data.size()};
}

// Asks for huge pages behind a buffer of many megabytes. On virtual machines a fresh page costs a
// fault that can outweigh everything done with the data; huge pages make those faults 512 times
// fewer. Only advice: nothing changes where the kernel does not take it.
inline void AdviseLargeBuffer(void* Data, std::size_t Size) noexcept {
    constexpr std::uintptr_t Huge = std::uintptr_t{2} << 20;
    if (Data == nullptr || Size < 2 * Huge)
        return;
    const auto At = reinterpret_cast<std::uintptr_t>(Data);
    const std::uintptr_t Begin = (At + Huge - 1) & ~(Huge - 1);
    const std::uintptr_t End = (At + Size) & ~(Huge - 1);
    if (End > Begin)
        (void)::madvise(reinterpret_cast<void*>(Begin), End - Begin, MADV_HUGEPAGE);
}

// Resize for a buffer (Bytes, std::string) that may be large: new memory is advised before
// the resize first touches it.
template <class TBuffer> void ResizeLarge(TBuffer& Buffer, std::size_t Size) {
    if (Size > Buffer.capacity()) {
        Buffer.reserve(Size);
        AdviseLargeBuffer(Buffer.data(), Buffer.capacity());
    }
    Buffer.resize(Size);
}

} // namespace haw
