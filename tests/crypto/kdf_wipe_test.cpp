// The key derivation leaves neither the phrase nor its HMAC pads in the frames it used.
#include "crypto/pbkdf2_fast.h"
#include "support/secret_watch.h"

#include <gtest/gtest.h>
#include <string>

namespace haw {
namespace {

using test::SecretMarker;

TEST(KdfWipe, TheKeyBlockAndItsPadsLeaveNoTraceOnTheStack) {
    const test::TDeadStack Stack;
    if (!Stack.Works())
        GTEST_SKIP() << "finished frames are kept off the stack in this build";
    // A phrase of up to 64 bytes is the HMAC key itself; the pads are it XORed with 0x36, 0x5c.
    const std::string InnerPad = test::Xored(SecretMarker, 0x36);
    const std::string OuterPad = test::Xored(SecretMarker, 0x5c);
    for (const TKdfEngine Engine : {TKdfEngine::keOpenSslTransform, TKdfEngine::keAutomatic}) {
        Stack.Run([Engine] {
            const std::uint8_t Salt[8] = {1, 2, 3, 4, 5, 6, 7, 8};
            std::uint8_t Out[64];
            Pbkdf2HmacSha256Fast(reinterpret_cast<const std::uint8_t*>(SecretMarker.data()),
                                 SecretMarker.size(), Salt, sizeof Salt, 3, Out, sizeof Out,
                                 Engine);
        });
        const int E = static_cast<int>(Engine);
        EXPECT_FALSE(Stack.Holds(SecretMarker)) << "the key block, engine " << E;
        EXPECT_FALSE(Stack.Holds(InnerPad)) << "the inner pad, engine " << E;
        EXPECT_FALSE(Stack.Holds(OuterPad)) << "the outer pad, engine " << E;
    }
}

} // namespace
} // namespace haw
