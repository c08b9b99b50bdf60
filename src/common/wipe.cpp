#include "common/wipe.h"

#include <openssl/crypto.h>

namespace haw {

void WipeMemory(void* Data, std::size_t Size) noexcept {
    if (Data != nullptr && Size > 0)
        OPENSSL_cleanse(Data, Size);
}

// The spare capacity is cleansed too: it may hold what an earlier, longer content left behind.
void WipeBytes(Bytes& Buffer) noexcept {
    if (Buffer.capacity() == 0)
        return;
    Buffer.resize(Buffer.capacity());
    WipeMemory(Buffer.data(), Buffer.size());
    Bytes().swap(Buffer);
}

void WipeString(std::string& Text) noexcept {
    if (Text.capacity() == 0)
        return;
    Text.resize(Text.capacity());
    WipeMemory(Text.data(), Text.size());
    std::string().swap(Text);
}

} // namespace haw
