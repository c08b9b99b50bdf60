/*
 * Checks the Base64 encoder and decoder against fixed rows, against each other by round trip, and,
 * for line wrapping, against the encoder's own unbroken output. The helpers at the top encode
 * plain text, take CR LF breaks out again or split a text at them, so wrapped results can be
 * compared with width 0 or measured line by line. The decoder tests keep two lists, texts that
 * must decode to a given result and texts that must be refused. Random data comes from a fixed
 * seed, so a failure shows up again on the next run.
 */
#include "notes/base64.h"

#include <gtest/gtest.h>
#include <random>

namespace haw {
namespace {

std::string Encode(std::string_view S, std::int32_t Width = 0) {
    return Base64Encode(ToBytes(S), Width);
}

// Drops a CR only together with the LF right after it. A lone CR or LF stays in the result, so an
// encoder that wrote half a break would fail the comparison with the unbroken text: "QQ\r\n=="
// becomes "QQ==", but "QQ\r==" stays as it is.
std::string WithoutCrlf(std::string S) {
    std::string R;
    for (std::size_t I = 0; I < S.size(); ++I) {
        if (S[I] == '\r' && I + 1 < S.size() && S[I + 1] == '\n') {
            ++I;
            continue;
        }
        R += S[I];
    }
    return R;
}

// A text with n breaks gives n + 1 lines, so an empty text gives one empty line and a text ending
// in CR LF gives an empty last line. The callers lean on both: they skip empty output, and an
// empty last line shows a break that should not be there.
std::vector<std::string> SplitCrlf(const std::string& S) {
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t At = S.find("\r\n", Start);
        Lines.push_back(S.substr(Start, At == std::string::npos ? At : At - Start));
        if (At == std::string::npos)
            return Lines;
        Start = At + 2;
    }
}

TEST(Base64Encode, Rfc4648Examples) {
    // The last two rows reach the two alphabet characters that are neither letters nor digits. FF
    // FE splits into the six-bit values 63, 63 and 56, which are "//4", and FB FF into 62, 63 and
    // 60, which are "+/8"; one "=" fills each group.
    const std::pair<const char*, const char*> Rows[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe", "//4="},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [Plain, Expected] : Rows) {
        EXPECT_EQ(Encode(Plain), Expected) << Plain;
        // The longest row encodes to 8 characters, well under one line, so width 64 must change
        // nothing and add no break at the end.
        EXPECT_EQ(Encode(Plain, 64), Expected) << Plain;
    }
}

TEST(Base64Encode, BodyLineLayout) {
    // LineLengths are the characters per line without the breaks. 49 bytes make 17 groups, 68
    // characters, so width 64 gives 64 and 4, while width 0 or a negative width leaves one line.
    // 10 bytes make 16 characters, which width 5 cuts into 5, 5, 5 and 1.
    struct TRow {
        std::size_t Count;
        std::int32_t Width;
        std::vector<std::size_t> LineLengths;
    };
    const TRow Rows[] = {
        {0, 64, {}},           {1, 64, {4}},          {48, 64, {64}}, {49, 64, {64, 4}},
        {96, 64, {64, 64}},    {97, 64, {64, 64, 4}}, {48, 0, {64}},  {49, -3, {68}},
        {10, 5, {5, 5, 5, 1}}, {3, 1, {1, 1, 1, 1}},  {2, 4, {4}},
    };
    for (const TRow& Row : Rows) {
        const std::string Text = Base64Encode(Bytes(Row.Count, 0xA5), Row.Width);
        std::vector<std::size_t> Lengths;
        // No output means no lines here, but SplitCrlf would report one empty line for it.
        if (!Text.empty())
            for (const std::string& Line : SplitCrlf(Text))
                Lengths.push_back(Line.size());
        EXPECT_EQ(Lengths, Row.LineLengths) << Row.Count << " bytes at width " << Row.Width;
    }
}

// Every width, including those that split a group across lines, must give the unbroken
// encoding cut into full lines with no break after the last.
TEST(Base64Encode, WrappingMatchesUnbrokenEncoding) {
    std::mt19937 Gen(7);
    for (std::size_t Count = 0; Count <= 200; ++Count) {
        Bytes Data(Count);
        for (auto& B : Data)
            B = static_cast<std::uint8_t>(Gen());
        const std::string Flat = Base64Encode(Data, 0);
        // The integer division rounds up to whole groups of three bytes: 4 bytes give 6 / 3 = 2
        // groups and 8 characters.
        ASSERT_EQ(Flat.size(), (Count + 2) / 3 * 4);
        for (const std::int32_t Width : {1, 2, 3, 4, 5, 7, 63, 64, 65, 76}) {
            const std::string Wrapped = Base64Encode(Data, Width);
            // The length announced beforehand has to count the breaks as well: 49 bytes at width
            // 64 take 64 + 2 + 4 = 70 characters.
            ASSERT_EQ(Wrapped.size(), Base64EncodedLength(Count, Width));
            ASSERT_EQ(WithoutCrlf(Wrapped), Flat) << Count << "/" << Width;
            if (Flat.empty())
                continue;
            const auto Lines = SplitCrlf(Wrapped);
            for (std::size_t I = 0; I + 1 < Lines.size(); ++I)
                ASSERT_EQ(Lines[I].size(), static_cast<std::size_t>(Width));
            ASSERT_GE(Lines.back().size(), 1u);
            ASSERT_LE(Lines.back().size(), static_cast<std::size_t>(Width));
        }
    }
}

TEST(Base64Decode, AcceptsTolerantForms) {
    // In "QR==" the values 16 and 17 give twelve bits; the first eight are 0x41, "A", and the last
    // four, 0001, are the leftover ones.
    const std::pair<std::string_view, std::string_view> Rows[] = {
        {"", ""},
        {" \t\r\n \n", ""},
        {"QQ", "A"},
        {"QQ=", "A"},
        {"QQ==", "A"},
        {"Q Q\r\n= =", "A"},
        {"QR==", "A"}, // leftover bits are ignored
        {"QUI", "AB"},
        {"QUI=", "AB"},
        {"QUJD", "ABC"},
        {"Zm9vYmFy", "foobar"},
        {"Zm9v\r\nYmFy\r\n", "foobar"},
        {"\tZm9v YmE", "fooba"},
        {"Zm9vYg", "foob"},
        {"//4=", "\xff\xfe"},
        {"+/8", "\xfb\xff"},
    };
    for (const auto& [Text, Expected] : Rows) {
        // Starts with other contents so that a decoder that appends, or leaves the buffer alone
        // for an empty text, is caught.
        Bytes Data = ToBytes("previous contents");
        ASSERT_TRUE(Base64Decode(Text, Data)) << Text;
        EXPECT_EQ(ToString(Data), Expected) << Text;
    }
}

TEST(Base64Decode, RefusesInvalidForms) {
    // The row with a NUL needs its length of 9 spelled out: built from a plain literal, the view
    // would end at the NUL and hold the valid "Zm9v". Vertical tab and form feed are refused
    // although space, tab, CR and LF are skipped, and so are "-" and "_", which belong to the URL
    // alphabet.
    const std::string_view Rows[] = {
        "Q",
        "QQ===",
        "QUJD=",
        "QQ==QQ==",
        "=",
        "==",
        "QUJD==",
        "QUI==",
        "QUJDR",
        "QQ=A",
        "Q===",
        "====",
        "Zm9v-mFy",
        "Zm9v_mFy",
        "Zm9v\xc3\xa9",
        "Zm9v\x0bYmFy",
        "Zm9v\x0cYmFy",
        std::string_view("Zm9v\0YmFy", 9),
        "Zm9v.YmFy",
        "Zm9v:",
    };
    for (const std::string_view Text : Rows) {
        Bytes Data;
        EXPECT_FALSE(Base64Decode(Text, Data)) << Text;
    }
}

TEST(Base64Decode, RoundTripsEveryByteValueAndLength) {
    Bytes All(256);
    for (int I = 0; I < 256; ++I)
        All[static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(I);
    // Takes prefixes of 0 to 256 bytes, so each remainder by three, and with it each amount of
    // padding, occurs many times. Width 5 breaks lines inside groups of four characters, which the
    // decoder must put together again.
    for (std::size_t Count = 0; Count <= All.size(); ++Count) {
        const Bytes Data(All.begin(), All.begin() + static_cast<std::ptrdiff_t>(Count));
        for (const std::int32_t Width : {0, 64, 5}) {
            Bytes Back;
            ASSERT_TRUE(Base64Decode(Base64Encode(Data, Width), Back));
            ASSERT_EQ(Back, Data) << Count << "/" << Width;
        }
    }
}

} // namespace
} // namespace haw
