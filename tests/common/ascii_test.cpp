#include "common/ascii.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct IntCase {
    const char* Text;
    std::optional<std::int32_t> Expected;
};

TEST(TryParseInt32, AcceptsDecimalAndHexForms) {
    const IntCase Cases[] = {
        {"0", 0},
        {"600000", 600000},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"  12", 12},
        {"\t12", 12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$10", 16},
        {"x1f", 31},
        {"X1F", 31},
        {"0x1f", 31},
        {"0XFF", 255},
        {"-$10", -16},
        {"$FF000008", static_cast<std::int32_t>(0xFF000008u)},
        {"0xFFFFFFFF", -1},
        {"0x00000000000000FF", 255},
    };
    for (const auto& C : Cases) {
        std::int32_t V = 12345;
        EXPECT_TRUE(haw::TryParseInt32(C.Text, V)) << C.Text;
        EXPECT_EQ(V, *C.Expected) << C.Text;
    }
}

TEST(TryParseInt32, RejectsEverythingElse) {
    const char* Cases[] = {"",    " ",          "+",           "-",           "$",
                           "0x",  "x",          "12 ",         "12a",         "1.5",
                           "1e3", "2147483648", "-2147483649", "0x100000000", "$1FFFFFFFF",
                           "--1", "+-1",        "0b101",       "١٢",          "12\n"};
    for (const char* C : Cases) {
        std::int32_t V = 777;
        EXPECT_FALSE(haw::TryParseInt32(C, V)) << '"' << C << '"';
        EXPECT_EQ(V, 777) << "value changed on failure for " << C;
    }
}

TEST(AsciiText, FoldsOnlyAsciiLetters) {
    EXPECT_TRUE(haw::AsciiSameText("AES-256-GCM", "aes-256-gcm"));
    EXPECT_FALSE(haw::AsciiSameText(" aes", "aes"));
    EXPECT_FALSE(haw::AsciiSameText("\xC3\x84", "\xC3\xA4")); // Ä vs ä stays different
    EXPECT_EQ(haw::AsciiUpperCase("Pbkdf2-Sha256 \xC3\xA4"), "PBKDF2-SHA256 \xC3\xA4");
    EXPECT_EQ(haw::AsciiLowerCase("ChaCha20"), "chacha20");
}

TEST(AsciiText, TrimsControlCharactersAndBlanks) {
    EXPECT_EQ(haw::Trim("\t\r\n  x y \x01\x1f "), "x y");
    EXPECT_EQ(haw::Trim("\x7f"), "\x7f");
    EXPECT_TRUE(haw::IsBlank(" \t\r\n"));
    EXPECT_TRUE(haw::IsBlank(""));
    EXPECT_FALSE(haw::IsBlank(" . "));
}

} // namespace
