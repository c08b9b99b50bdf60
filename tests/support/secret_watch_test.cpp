// The watch for secrets left behind: were it blind, every wipe test would pass without a wipe.
#include "support/secret_watch.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace haw::test {
namespace {

// Keeps the compiler from dropping stores into memory that is about to be freed.
void Touch(const void* P) {
    // The empty asm takes the pointer as input and clobbers memory, so the compiler must assume
    // the bytes are read here and has to store them first.
    asm volatile("" : : "r"(P) : "memory");
}

// At needs room for the marker's 16 bytes; no terminating zero is written.
void Plant(void* At) {
    std::memcpy(At, SecretMarker.data(), SecretMarker.size());
    Touch(At);
}

struct TFreeCase {
    const char* Name;
    std::function<void()> Run;
    int Freed; // blocks the watch must count
};

TEST(FreedSecretWatch, CountsEveryWayABlockHoldingTheMarkerIsReleased) {
    const std::vector<TFreeCase> Cases = {
        {"malloc and free",
         [] {
             void* P = std::malloc(100);
             Plant(static_cast<char*>(P) + 40);
             std::free(P);
         },
         1},
        {"new[] and delete[]",
         [] {
             auto* P = new char[64];
             Plant(P + 3);
             delete[] P;
         },
         1},
        {"a vector",
         [] {
             std::vector<unsigned char> V(50);
             Plant(V.data() + 10);
         },
         1},
        {"a string",
         [] {
             // 40 characters are too many for the string's internal buffer, so the marker lands in
             // a heap block.
             std::string S(40, ' ');
             Plant(S.data());
         },
         1},
        {"a unique_ptr to an object",
         [] {
             struct TObject {
                 char Key[32];
             };
             auto P = std::make_unique<TObject>();
             Plant(P->Key);
         },
         1},
        {"a block that realloc moves, then freed wiped",
         [] {
             void* P = std::malloc(32);
             Plant(P);
             // Growing from 32 bytes to 1 MiB makes the block move, and the old one, still holding
             // the marker, is the single count expected.
             P = std::realloc(P, 1 << 20);
             // The marker was copied along to the start of the new block; wiping it keeps the free
             // below from counting a second time.
             explicit_bzero(P, 32);
             std::free(P);
         },
         1},
        {"wiped before it is freed",
         [] {
             std::vector<unsigned char> V(50);
             Plant(V.data() + 10);
             explicit_bzero(V.data(), V.size());
         },
         0},
        {"one byte of the marker changed",
         [] {
             std::string S(40, ' ');
             Plant(S.data());
             // Index 15 is the last of the marker's 16 bytes, so a match of the first 15 must not
             // count.
             S[15] = '.';
         },
         0},
    };
    for (const TFreeCase& C : Cases) {
        TFreedSecretWatch Watch({SecretMarker});
        C.Run();
        // Stopped before the assertion, so that nothing the test framework frees is counted.
        Watch.Stop();
        EXPECT_EQ(Watch.Freed(), C.Freed) << C.Name;
    }
}

TEST(FreedSecretWatch, SeesAnyOfItsPatternsAndNothingAfterItStops) {
    const std::string Wide = Utf16Le(SecretMarker);
    const std::string Pad = Xored(SecretMarker, 0x36);
    ASSERT_EQ(Wide.size(), 2 * SecretMarker.size());
    EXPECT_EQ(Wide[0], SecretMarker[0]);
    EXPECT_EQ(Wide[1], '\0');
    EXPECT_EQ(Xored(Pad, 0x36), SecretMarker);
    // Declared after Wide and Pad, so it is destroyed first and their own heap blocks are freed
    // unwatched.
    TFreedSecretWatch Watch({Wide, Pad});
    for (const std::string* P : {&Wide, &Pad}) {
        auto* Copy = new char[P->size()];
        std::memcpy(Copy, P->data(), P->size());
        Touch(Copy);
        delete[] Copy;
    }
    EXPECT_EQ(Watch.Freed(), 2);
    // At least, not equal: the watch records the allocator's size for the block, which may be
    // rounded up from the 32 bytes asked for.
    EXPECT_GE(Watch.LargestFreed(), Wide.size());
    Watch.Stop();
    std::vector<unsigned char> Later(64);
    Plant(Later.data());
    Later = {};
    EXPECT_EQ(Watch.Freed(), 2);
}

// Kept out of line so that the array sits in a frame of its own, which is finished by the time
// Holds searches.
[[gnu::noinline]] void LeaveInFrame(bool Wipe) {
    char Frame[48];
    std::memcpy(Frame + 8, SecretMarker.data(), SecretMarker.size());
    if (Wipe)
        explicit_bzero(Frame, sizeof Frame);
    Touch(Frame);
}

TEST(DeadStack, FindsWhatAFinishedFrameLeftThere) {
    const TDeadStack Stack;
    if (!Stack.Works())
        GTEST_SKIP() << "finished frames are kept off the stack in this build";
    EXPECT_FALSE(Stack.Holds(SecretMarker));
    // The wiped run goes first: the marker left by the other run would still be on the stack and
    // be found here.
    Stack.Run([] { LeaveInFrame(true); });
    EXPECT_FALSE(Stack.Holds(SecretMarker));
    Stack.Run([] { LeaveInFrame(false); });
    EXPECT_TRUE(Stack.Holds(SecretMarker));
}

} // namespace
} // namespace haw::test
