// Wiping buffers that held keys, phrases or plaintext.
#include "common/wipe.h"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using namespace haw;

TEST(WipeBytes, ReleasesTheStorageAndLeavesTheBufferEmpty) {
    Bytes Secret(100, 0x55);
    WipeBytes(Secret);
    EXPECT_TRUE(Secret.empty());
    EXPECT_EQ(Secret.capacity(), 0u);

    Bytes Cleared(64, 0x66);
    Cleared.clear(); // empty but still holding the old bytes in its storage
    WipeBytes(Cleared);
    EXPECT_EQ(Cleared.capacity(), 0u);

    Bytes Empty;
    WipeBytes(Empty);
    EXPECT_TRUE(Empty.empty());
}

TEST(WipeString, LeavesTheTextEmpty) {
    std::string Phrase(200, 'p');
    WipeString(Phrase);
    EXPECT_TRUE(Phrase.empty());
    EXPECT_LT(Phrase.capacity(), 200u);
    std::string Short = "short";
    WipeString(Short);
    EXPECT_TRUE(Short.empty());
}

TEST(WipeMemory, ZeroesExactlyTheRangeGiven) {
    std::array<std::uint8_t, 8> Buffer{1, 2, 3, 4, 5, 6, 7, 8};
    WipeMemory(Buffer.data() + 2, 4);
    EXPECT_EQ(Buffer, (std::array<std::uint8_t, 8>{1, 2, 0, 0, 0, 0, 7, 8}));
    WipeMemory(nullptr, 4); // nothing to wipe is not an error
}

TEST(TWipeGuard, WipesWhenTheScopeIsLeftByAnException) {
    Bytes Key(32, 1);
    std::string Phrase(40, 'x');
    try {
        TWipeGuard GuardKey(Key);
        TWipeGuard GuardPhrase(Phrase);
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(Key.empty());
    EXPECT_TRUE(Phrase.empty());
}

} // namespace
