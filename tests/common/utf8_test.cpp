#include "common/utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

constexpr auto npos = std::string_view::npos;

struct Utf8Case {
    const char* Name;
    std::string_view Data;
    std::size_t Invalid; // FindInvalidUtf8, npos when well-formed
    bool Truncated = false;
};

// The boundaries of every row of Unicode's table of well-formed sequences, and one step past.
const Utf8Case Cases[] = {
    {"empty", ""sv, npos},
    {"ascii", "plain text\r\n"sv, npos},
    {"nul is a character", "ab\0cd"sv, npos},
    {"byte-order mark", "\xEF\xBB\xBFx"sv, npos},
    {"two bytes lowest", "\xC2\x80"sv, npos},
    {"two bytes highest", "\xDF\xBF"sv, npos},
    {"three bytes lowest", "\xE0\xA0\x80"sv, npos},
    {"before surrogates", "\xED\x9F\xBF"sv, npos},
    {"after surrogates", "\xEE\x80\x80"sv, npos},
    {"three bytes highest", "\xEF\xBF\xBF"sv, npos},
    {"four bytes lowest", "\xF0\x90\x80\x80"sv, npos},
    {"four bytes highest", "\xF4\x8F\xBF\xBF"sv, npos},
    {"mixed", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80!"sv, npos},

    {"lone continuation", "ab\x80"sv, 2},
    {"overlong C0", "\xC0\x80"sv, 0},
    {"overlong C1", "x\xC1\xBF"sv, 1},
    {"overlong three bytes", "\xE0\x9F\xBF"sv, 0},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF"sv, 0},
    {"surrogate low end", "\xED\xA0\x80"sv, 0},
    {"surrogate high end", "\xED\xBF\xBF"sv, 0},
    {"above U+10FFFF", "\xF4\x90\x80\x80"sv, 0},
    {"lead F5", "\xF5\x80\x80\x80"sv, 0},
    {"lead FF", "ok\xFF"sv, 2},
    {"second byte not continuation", "\xC3\x41"sv, 0},
    {"third byte not continuation", "\xE2\x82\x41"sv, 0},
    {"fourth byte not continuation", "\xF0\x9F\x98\x41"sv, 0},
    {"first bad sequence counts", "\xC3\xA9\xC3\xC3\xA9"sv, 2},
    {"latin-1 text", "caf\xE9 cr\xE8me"sv, 3},
    {"cut after lead", "abc\xE2"sv, 3, true},
    {"cut after two of three", "\xE2\x82"sv, 0, true},
    {"cut after three of four", "x\xF0\x9F\x98"sv, 1, true},
    {"cut overlong is not a cut", "\xE0\x80"sv, 0},
};

TEST(Utf8, FindsTheFirstIllFormedSequence) {
    for (const auto& C : Cases) {
        EXPECT_EQ(haw::FindInvalidUtf8(C.Data), C.Invalid) << C.Name;
        const haw::TUtf8Verdict Verdict = haw::JudgeUtf8(C.Data);
        const haw::TUtf8Problem Expected = C.Invalid == npos ? haw::TUtf8Problem::upNone
                                           : C.Truncated     ? haw::TUtf8Problem::upCutShort
                                                             : haw::TUtf8Problem::upInvalidByte;
        EXPECT_EQ(Verdict.Problem, Expected) << C.Name;
        if (C.Invalid != npos) {
            EXPECT_EQ(Verdict.Offset, C.Invalid) << C.Name;
        }
    }
}

// The ASCII fast path reads eight bytes at a time: a bad byte must be found at every position
// of a word and of the tail behind the last whole word.
TEST(Utf8, FindsABadByteAtEveryPositionOfALongAsciiRun) {
    for (std::size_t Length = 1; Length <= 40; ++Length) {
        for (std::size_t At = 0; At < Length; ++At) {
            std::string Data(Length, 'a');
            Data[At] = '\x80';
            EXPECT_EQ(haw::FindInvalidUtf8(Data), At) << Length << " bytes, bad at " << At;
            Data[At] = '\xC3'; // a lead byte whose tail is ASCII, or the end
            EXPECT_EQ(haw::FindInvalidUtf8(Data), At) << Length << " bytes, lead at " << At;
        }
    }
}

TEST(Utf8, ChecksALargeBufferPastItsAsciiHead) {
    std::string Data(5u << 20, 'x');
    Data.append("\xC3\xA9");
    EXPECT_EQ(haw::FindInvalidUtf8(Data), npos);
    Data.append("\xED\xA0\x80");
    const haw::TUtf8Verdict Verdict = haw::JudgeUtf8(Data);
    EXPECT_EQ(Verdict.Problem, haw::TUtf8Problem::upInvalidByte);
    EXPECT_EQ(Verdict.Offset, 5242882U);
}

struct Utf16Case {
    const char* Name;
    std::string_view Data;
    bool Utf16;
};

const Utf16Case Utf16Cases[] = {
    {"little-endian mark", "\xFF\xFEh\0i\0"sv, true},
    {"big-endian mark", "\xFE\xFF\0h\0i"sv, true},
    {"little-endian mark alone", "\xFF\xFE"sv, true},
    {"little-endian ascii without mark", "h\0e\0l\0l\0o\0"sv, true},
    {"big-endian ascii without mark", "\0h\0e\0l\0l\0o"sv, true},
    {"one character", "a\0"sv, true},
    {"mostly latin with a non-latin one", "h\0\x42\x30i\0!\0"sv, true},
    {"empty", ""sv, false},
    {"one zero byte", "\0"sv, false},
    {"plain ascii", "hello"sv, false},
    {"a few zero bytes", "hello\0world\0"sv, false},
    {"zero in half of the pairs", "ab\0c"sv, false},
    {"zeros at both parities", "\0\0\0\0\0\0"sv, false},
    {"utf-32 little-endian is refused too", "h\0\0\0i\0\0\0"sv, true},
    {"utf-8 mark", "\xEF\xBB\xBFhi"sv, false},
};

TEST(Utf8, RecognisesUtf16) {
    for (const auto& C : Utf16Cases) {
        EXPECT_EQ(haw::LooksLikeUtf16(C.Data), C.Utf16) << C.Name;
        const haw::TUtf8Problem Problem = haw::JudgeUtf8(C.Data).Problem;
        if (C.Utf16) {
            EXPECT_EQ(Problem, haw::TUtf8Problem::upUtf16) << C.Name;
        } else {
            EXPECT_EQ(Problem == haw::TUtf8Problem::upNone, haw::FindInvalidUtf8(C.Data) == npos)
                << C.Name;
        }
    }
}

TEST(Utf8, LooksOnlyAtTheHeadForUtf16) {
    std::string Data(8192, 'a');
    for (std::size_t I = 4097; I < Data.size(); I += 2)
        Data[I] = '\0';
    EXPECT_FALSE(haw::LooksLikeUtf16(Data));
    for (std::size_t I = 1; I < 4096; I += 2)
        Data[I] = '\0';
    EXPECT_TRUE(haw::LooksLikeUtf16(Data));
}

} // namespace
