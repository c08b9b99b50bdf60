// Wipes seen where their absence shows: no buffer is given back to the heap still holding the
// planted secret, and secret memory kept for reuse reads as zeros.
#include "common/fd.h"
#include "common/secret_memory.h"
#include "common/wipe.h"
#include "support/secret_watch.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace haw {
namespace {

using test::SecretMarker;
using test::TFreedSecretWatch;

Bytes MarkerBytes() {
    return Bytes(SecretMarker.begin(), SecretMarker.end());
}

// The marker lies in the spare capacity only, where a wipe of the size alone does not reach.
TEST(WipeWatch, WipeBytesAndWipeStringReachTheSpareCapacity) {
    {
        TFreedSecretWatch Watch({SecretMarker});
        Bytes Buffer(64, 0);
        std::copy(SecretMarker.begin(), SecretMarker.end(), Buffer.begin() + 40);
        Buffer.resize(8);
        WipeBytes(Buffer);
        EXPECT_EQ(Watch.Freed(), 0) << "WipeBytes left the spare capacity";
    }
    {
        TFreedSecretWatch Watch({SecretMarker});
        std::string Text(64, ' ');
        Text.replace(40, SecretMarker.size(), SecretMarker);
        Text.clear();
        WipeString(Text);
        EXPECT_EQ(Watch.Freed(), 0) << "WipeString left the spare capacity";
    }
    {
        TFreedSecretWatch Watch({SecretMarker});
        {
            std::string Phrase;
            Phrase.reserve(64); // growing would leave a copy behind, which is the test's own
            Phrase = SecretMarker;
            Phrase += " and more";
            const TWipeGuard Guard(Phrase);
        }
        EXPECT_EQ(Watch.Freed(), 0) << "TWipeGuard";
    }
}

// WipeSecret keeps the buffer for reuse; its whole capacity must read as zeros afterwards.
TEST(WipeWatch, WipeSecretZeroesTheWholeCapacity) {
    SecretBytes Key(64, 0x11);
    std::copy(SecretMarker.begin(), SecretMarker.end(), Key.begin() + 40);
    Key.resize(8);
    const std::size_t KeyRoom = Key.capacity();
    WipeSecret(Key);
    EXPECT_TRUE(Key.empty());
    ASSERT_EQ(Key.capacity(), KeyRoom);
    EXPECT_TRUE(
        std::all_of(Key.data(), Key.data() + KeyRoom, [](std::uint8_t B) { return B == 0; }));

    SecretString Phrase = MakeSecretString();
    Phrase.assign(40, 'p');
    Phrase.append(SecretMarker);
    Phrase.resize(3);
    const std::size_t PhraseRoom = Phrase.capacity();
    WipeSecret(Phrase);
    EXPECT_TRUE(Phrase.empty());
    ASSERT_EQ(Phrase.capacity(), PhraseRoom);
    EXPECT_TRUE(
        std::all_of(Phrase.data(), Phrase.data() + PhraseRoom, [](char C) { return C == 0; }));
}

// A pipe holding Content, its writing end closed.
class TFilledPipe {
public:
    explicit TFilledPipe(const Bytes& Content) {
        int P[2];
        if (::pipe(P) != 0)
            throw std::runtime_error("pipe");
        FRead = P[0];
        const bool Written =
            ::write(P[1], Content.data(), Content.size()) == static_cast<ssize_t>(Content.size());
        ::close(P[1]);
        if (!Written)
            throw std::runtime_error("pipe write");
    }
    ~TFilledPipe() { ::close(FRead); }
    TFilledPipe(const TFilledPipe&) = delete;
    TFilledPipe& operator=(const TFilledPipe&) = delete;
    [[nodiscard]] int Fd() const noexcept { return FRead; }

private:
    int FRead = -1;
};

// The marker is read into the first, small buffer, which then has to grow; and a read that goes
// past the limit drops everything it had read.
TEST(WipeWatch, ReadAllWipesTheBuffersItLeaves) {
    Bytes Content = MarkerBytes();
    Content.resize(5000, '.');
    {
        const TFilledPipe Pipe(Content);
        TFreedSecretWatch Watch({SecretMarker});
        Bytes Data = ReadAll(Pipe.Fd(), "pipe", SecretMarker.size(), 1 << 20, "input");
        EXPECT_EQ(Data, Content);
        WipeBytes(Data);
        EXPECT_EQ(Watch.Freed(), 0) << "a buffer outgrown";
    }
    {
        const TFilledPipe Pipe(Content);
        TFreedSecretWatch Watch({SecretMarker});
        EXPECT_THROW((void)ReadAll(Pipe.Fd(), "pipe", 64, 1000, "input"), EHawFileError);
        EXPECT_EQ(Watch.Freed(), 0) << "the buffer dropped with the refusal";
    }
}

} // namespace
} // namespace haw
