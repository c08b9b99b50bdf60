#include "support/stream_ciphers.h"

#include <string_view>

namespace haw::test {

std::span<const TCipherCase> NoteStreamCiphers() {
    static const TCipherCase Ciphers[] = {
        {"AES", 32, 12},
        {"CHACHA20_POLY1305", 32, 12},
        {"CBC-HMAC", 64, 16},
    };
    return Ciphers;
}

bool IsCbc(const TCipherCase& C) {
    return std::string_view(C.Name) == "CBC-HMAC";
}

} // namespace haw::test
