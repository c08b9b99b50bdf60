// The text a note reader has read may be plaintext around a note: none of it is given back to
// the heap unwiped.
#include "notes/note_stream.h"
#include "support/secret_watch.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace haw {
namespace {

using test::SecretMarker;

// The marker near the end of the first piece; the pieces after it are shorter, and the last
// read finds nothing, so only what the reader ever filled, not what it last read, covers it.
TEST(NoteReaderWipe, EveryPieceReadIsWipedWhenTheReaderGoes) {
    constexpr std::size_t Piece = 64;
    const std::string Text =
        std::string(40, '-') + "\r\n" + std::string(SecretMarker) + "\r\nno note here\r\n";
    ASSERT_GT(Text.size(), Piece);
    ASSERT_LT(Text.size(), 2 * Piece);
    test::TFreedSecretWatch Watch({SecretMarker});
    {
        std::size_t Given = 0;
        TNoteStreamReader Reader(
            [&](char* Buffer, std::size_t Size) {
                const std::size_t N = std::min(Size, Text.size() - Given);
                std::memcpy(Buffer, Text.data() + Given, N);
                Given += N;
                return N;
            },
            Piece);
        THawEnvelope Envelope;
        EXPECT_FALSE(Reader.ReadHead(Envelope));
        TNoteStatus Status = TNoteStatus::nsOk;
        std::string Detail;
        EXPECT_FALSE(Reader.ReadBody({}, Status, Detail));
        EXPECT_EQ(Status, TNoteStatus::nsNotArmoured);
        EXPECT_EQ(Given, Text.size());
    }
    Watch.Stop();
    EXPECT_EQ(Watch.Freed(), 0);
}

} // namespace
} // namespace haw
