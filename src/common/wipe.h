// Wiping memory that held a key, a phrase or plaintext. Every layer wipes through WipeMemory, so
// there is one place that the compiler is kept from optimising the writes away.
#pragma once

#include "common/bytes.h"

#include <cstddef>
#include <string>

namespace haw {

// Zeroes Size bytes at Data with OpenSSL's cleanse.
void WipeMemory(void* Data, std::size_t Size) noexcept;

// Zeroes the buffer, its spare capacity included, and leaves it empty.
void WipeBytes(Bytes& Buffer) noexcept;
void WipeString(std::string& Text) noexcept;

// Wipes the buffers it guards when the scope ends, on every path.
class TWipeGuard {
public:
    explicit TWipeGuard(Bytes& B) noexcept : FBytes(&B) {}
    explicit TWipeGuard(std::string& S) noexcept : FText(&S) {}
    TWipeGuard(const TWipeGuard&) = delete;
    TWipeGuard& operator=(const TWipeGuard&) = delete;
    ~TWipeGuard() {
        if (FBytes)
            WipeBytes(*FBytes);
        if (FText)
            WipeString(*FText);
    }

private:
    Bytes* FBytes = nullptr;
    std::string* FText = nullptr;
};

} // namespace haw
