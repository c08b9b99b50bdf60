// Memory for phrases, keys and plaintext, kept out of core files (MADV_DONTDUMP) and, within the
// process's RLIMIT_MEMLOCK, out of swap (mlock). Where the system refuses either, the memory is
// ordinary memory and nothing fails: the limit for locked memory is often small, and a large
// text still has to be sealed. Freed memory is wiped first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace haw {

// Page-aligned memory of its own pages, so that locking and the dump mark cover nothing else.
// Raises std::bad_alloc.
[[nodiscard]] void* AllocateSecret(std::size_t Size);
// Wipes, unlocks and returns what AllocateSecret gave for Size bytes.
void FreeSecret(void* Data, std::size_t Size) noexcept;

// Bytes of secret memory locked so far (for tests).
[[nodiscard]] std::size_t LockedSecretBytes() noexcept;

template <class T> struct TSecretAllocator {
    using value_type = T;
    TSecretAllocator() noexcept = default;
    template <class U> TSecretAllocator(const TSecretAllocator<U>&) noexcept {}
    [[nodiscard]] T* allocate(std::size_t N) {
        return static_cast<T*>(AllocateSecret(N * sizeof(T)));
    }
    void deallocate(T* P, std::size_t N) noexcept { FreeSecret(P, N * sizeof(T)); }
    template <class U> bool operator==(const TSecretAllocator<U>&) const noexcept { return true; }
};

using SecretBytes = std::vector<std::uint8_t, TSecretAllocator<std::uint8_t>>;
// A string kept short inside the object would live wherever the object does (on the stack), so
// a secret string starts with room beyond that: see MakeSecretString.
using SecretString = std::basic_string<char, std::char_traits<char>, TSecretAllocator<char>>;
[[nodiscard]] SecretString MakeSecretString();

// Zeroes the bytes and leaves the buffer empty; the memory itself is wiped again when freed.
void WipeSecret(SecretBytes& Buffer) noexcept;
void WipeSecret(SecretString& Text) noexcept;

} // namespace haw
