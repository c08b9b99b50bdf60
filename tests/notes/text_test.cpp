#include "notes/envelope.h"

#include <gtest/gtest.h>

namespace haw {
namespace {

const std::string Start = StartBanner();
const std::string End = EndBanner();

TEST(Banners, CanonicalLines) {
    EXPECT_EQ(Start, std::string(22, '*') + " START  HUSH-AND-WRITE " + std::string(25, '*'));
    EXPECT_EQ(End, std::string(22, '*') + "  END   HUSH-AND-WRITE " + std::string(25, '*'));
    EXPECT_EQ(Start.size(), 70u);
    EXPECT_EQ(End.size(), 70u);
}

TEST(Banners, LongKindIsNotPadded) {
    const std::string Kind(50, 'K');
    EXPECT_EQ(BannerLine(Kind), std::string(22, '*') + Kind + "HUSH-AND-WRITE ");
}

TEST(Banners, Normalize) {
    const std::pair<std::string_view, std::string_view> Rows[] = {
        {"", ""},
        {"  a\t\tb  ", "A B"},
        {"a \t b", "A B"},
        {"*** start\thush-and-write ***", "*** START HUSH-AND-WRITE ***"},
        {"\x01 a", "A"}, // other control characters are kept, then trimmed at the ends
        {"a\x01  b", "A\x01 B"},
        {"caf\xc3\xa9", "CAF\xc3\xa9"}, // only ASCII letters are folded
    };
    for (const auto& [Line, Expected] : Rows)
        EXPECT_EQ(NormalizeBanner(Line), Expected) << Line;
}

TEST(Banners, IsBannerLine) {
    struct TRow {
        std::string Line;
        std::string_view Kind;
        bool Expected;
    };
    const TRow Rows[] = {
        {Start, StartKind, true},
        {End, EndKind, true},
        {"********************** start  hush-and-write *************************", StartKind, true},
        {"  \t***   START\t\tHUSH-AND-WRITE   ***\t ", StartKind, true},
        {"*START HUSH-AND-WRITE*", StartKind, true},
        {std::string(200, '*') + " START HUSH-AND-WRITE *", StartKind, true},
        {"**** BEGIN START OF A HUSH-AND-WRITE NOTE ****", StartKind, true},
        {Start + "\r", StartKind, true},
        {"START  HUSH-AND-WRITE", StartKind, false},         // not framed by asterisks
        {"*** START  HUSH-AND-WRITE", StartKind, false},     // open at the end
        {"*** START ***", StartKind, false},                 // no product word
        {"*** START HUSH-AND- WRITE ***", StartKind, false}, // product word broken
        {"*** S T A R T HUSH-AND-WRITE ***", StartKind, false},
        {"x *** START HUSH-AND-WRITE ***", StartKind, false},
        {"*", StartKind, false},
        {"**", StartKind, false},
        {"", StartKind, false},
        {End, StartKind, false},
        {Start, EndKind, false},
    };
    for (const TRow& Row : Rows)
        EXPECT_EQ(IsBannerLine(Row.Line, Row.Kind), Row.Expected)
            << "[" << Row.Line << "] as [" << Row.Kind << "]";
}

TEST(Lines, SplitLines) {
    const std::pair<std::string_view, std::vector<std::string_view>> Rows[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then CR is two breaks
        {"a\r\n", {"a", ""}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {" a \t\r\n\r\n", {" a \t", "", ""}},
    };
    for (const auto& [Text, Expected] : Rows)
        EXPECT_EQ(SplitLines(Text), Expected) << testing::PrintToString(std::string(Text));
}

TEST(Lines, SplitLinesManyLines) {
    std::string Text;
    for (int I = 0; I < 1000; ++I)
        Text += std::to_string(I) + (I % 3 == 0 ? "\r\n" : I % 3 == 1 ? "\n" : "\r");
    const auto Lines = SplitLines(Text);
    ASSERT_EQ(Lines.size(), 1001u);
    for (int I = 0; I < 1000; ++I)
        ASSERT_EQ(Lines[static_cast<std::size_t>(I)], std::to_string(I));
    EXPECT_EQ(Lines.back(), "");
}

std::vector<std::string_view> Walk(std::string_view Text) {
    std::vector<std::string_view> Lines;
    std::size_t Pos = 0;
    std::string_view Line;
    while (NextLine(Text, Pos, Line))
        Lines.push_back(Line);
    EXPECT_EQ(Pos, Text.size());
    EXPECT_TRUE(Line.empty());
    return Lines;
}

TEST(Lines, NextLineYieldsNoLineAfterFinalBreak) {
    const std::pair<std::string_view, std::vector<std::string_view>> Rows[] = {
        {"", {}},         {"\n", {""}},           {"a\n\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}}, {"a\r\nb", {"a", "b"}}, {"a\r\r\n", {"a", ""}},
    };
    for (const auto& [Text, Expected] : Rows)
        EXPECT_EQ(Walk(Text), Expected) << testing::PrintToString(std::string(Text));
}

TEST(Lines, NextLinePastTheEnd) {
    std::size_t Pos = 10;
    std::string_view Line = "stale";
    EXPECT_FALSE(NextLine("short", Pos, Line));
    EXPECT_TRUE(Line.empty());
}

TEST(Lines, NextNonBlankLine) {
    const std::string_view Text = "  \r\n\t\r\n x \r\n\r\n \x01 \ny";
    std::size_t Pos = 0;
    std::string_view Line;
    ASSERT_TRUE(NextNonBlankLine(Text, Pos, Line));
    EXPECT_EQ(Line, " x "); // returned untrimmed
    ASSERT_TRUE(NextNonBlankLine(Text, Pos, Line));
    EXPECT_EQ(Line, "y");
    EXPECT_FALSE(NextNonBlankLine(Text, Pos, Line));
    EXPECT_TRUE(Line.empty());
}

TEST(Classify, Kinds) {
    const std::string Scrambled = "HAW/2/aes-256-gcm/none/0/0";
    const std::string Phrase = "HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256";
    const std::string Key = "salt=AAAAAAAAAAAAAAAAAAAAAA== nonce=AAAAAAAAAAAAAAAA";
    const auto Note = [&](const std::string& Header) {
        return Start + "\r\n" + Header + "\r\n" + Key + "\r\nAAAA\r\n" + End + "\r\n";
    };
    const std::pair<std::string, TTextKind> Rows[] = {
        {"", TTextKind::tkPlain},
        {" \r\n\t\r\n", TTextKind::tkPlain},
        {"Hello, world.\r\n", TTextKind::tkPlain},
        {"Note follows:\r\n" + Note(Scrambled), TTextKind::tkPlain},
        {Start, TTextKind::tkEncrypted},
        {Start + "\r\n\r\n   \r\n", TTextKind::tkEncrypted},
        {Note(Phrase), TTextKind::tkEncrypted},
        {Start + "\r\n" + Phrase + "\r\n" + Key + "\r\nAAAA\r\n", TTextKind::tkEncrypted},
        {Note(Scrambled), TTextKind::tkScrambled},
        {Note("haw/2/AES-256-GCM/None/0/0"), TTextKind::tkScrambled},
        {"\r\n  \r\n" + Note(Scrambled), TTextKind::tkScrambled},
        {Start + "\n\n  \n" + Scrambled, TTextKind::tkScrambled}, // blank lines are skipped
        {Note("HAW/2/aes-256-gcm/none"), TTextKind::tkEncrypted}, // "none" not enclosed
        {Note("HAW / 2 / aes-256-gcm / none / 0 / 0"), TTextKind::tkEncrypted},
        {Note("HAW/1/NONE/0/0"), TTextKind::tkScrambled},
    };
    for (const auto& [Text, Kind] : Rows)
        EXPECT_EQ(ClassifyText(Text), Kind) << Text;
}

} // namespace
} // namespace haw
