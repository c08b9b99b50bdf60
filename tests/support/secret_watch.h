// Seeing a wipe that did not happen. A test plants a marker as the secret and runs the code under
// a watch; the watch counts the heap blocks freed while they still hold the marker (malloc's
// blocks, so operator delete's and Qt's string data too), and TDeadStack finds what the frames of
// finished calls left on the stack. Memory from the secret allocator (common/secret_memory.h) is
// wiped by the allocator and never reaches free(), so it is checked where it lies instead.
//
// Link hawsecretwatch into the test program: it replaces free() and realloc() there, or installs
// the sanitizer's allocator hooks in an AddressSanitizer build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace haw::test {

// Planted as the secret: no text, key or note the tests use holds these 16 bytes by chance, and
// they are printable, so a phrase, a line of a note or the editor's text can carry them.
inline constexpr std::string_view SecretMarker = "Qz7#kW2!vR9$mX4@";

// The bytes of an ASCII text as a QString holds them (UTF-16, little-endian).
[[nodiscard]] std::string Utf16Le(std::string_view Ascii);
// Each byte XORed with Mask, as an HMAC pad holds its key.
[[nodiscard]] std::string Xored(std::string_view Bytes, std::uint8_t Mask);

// Counts the blocks freed, or moved away from by realloc(), that hold one of the patterns. One
// watch at a time; the constructor checks that it sees a planted block at all, and reports a
// failure when it does not. Keep the test's own copies of a marker off the heap (or wipe them)
// while the watch runs: their freeing counts too.
class TFreedSecretWatch {
public:
    explicit TFreedSecretWatch(std::initializer_list<std::string_view> Patterns);
    ~TFreedSecretWatch();
    TFreedSecretWatch(const TFreedSecretWatch&) = delete;
    TFreedSecretWatch& operator=(const TFreedSecretWatch&) = delete;

    // Blocks seen so far; the watch goes on.
    [[nodiscard]] int Freed() const noexcept;
    // The size of the largest of them, for the failure message.
    [[nodiscard]] std::size_t LargestFreed() const noexcept;
    // Ends the watch early, so that the test's own clean-up is not counted.
    void Stop() noexcept;
};

// The stack below the caller's frame: cleared when made, so that only what Run's calls leave
// there is found. Made, used and asked in the same function.
class TDeadStack {
public:
    TDeadStack();
    // False where finished frames cannot be read back faithfully (under AddressSanitizer, whose
    // frames keep copies and which may keep frames off the stack); the test should skip.
    [[nodiscard]] bool Works() const noexcept { return FWorks; }
    // Runs Fn with its frames well below the caller's, so that asking afterwards cannot overwrite
    // them.
    void Run(const std::function<void()>& Fn) const;
    [[nodiscard]] bool Holds(std::string_view Pattern) const;

private:
    bool FWorks = false;
};

} // namespace haw::test
