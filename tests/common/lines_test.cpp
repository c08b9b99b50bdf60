// Line walking: CR, LF and CR LF each end one line; no empty line after a final break.
#include "common/lines.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace haw;

struct TCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Lines;
    std::vector<std::string> Breaks;
};

TEST(LineCursor, SplitsAtEveryKindOfBreakAndTellsWhichEndedTheLine) {
    const TCase Cases[] = {
        {"empty", "", {}, {}},
        {"no break", "abc", {"abc"}, {""}},
        {"final break", "a\n", {"a"}, {"\n"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}, {"\r\n", "\r", "\n", ""}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}, {"\n", "\r", ""}},
        {"blank lines", "\r\n\r\n", {"", ""}, {"\r\n", "\r\n"}},
        {"lone CR at the end", "x\r", {"x"}, {"\r"}},
    };
    for (const TCase& C : Cases) {
        TLineCursor Cursor(C.Text);
        std::vector<std::string> Lines, Breaks;
        std::string_view Line;
        while (Cursor.Next(Line)) {
            Lines.emplace_back(Line);
            Breaks.emplace_back(Cursor.Break());
            // The free functions agree with the cursor.
            const std::size_t Start = static_cast<std::size_t>(Line.data() - C.Text.data());
            EXPECT_EQ(FindLineBreak(C.Text, Start), Start + Line.size()) << C.Name;
            EXPECT_EQ(SkipLineBreak(C.Text, Start + Line.size()), Cursor.Pos()) << C.Name;
            if (!Line.empty()) {
                EXPECT_EQ(LineStartOf(C.Text, Start + Line.size() - 1), Start) << C.Name;
            }
        }
        EXPECT_EQ(Lines, C.Lines) << C.Name;
        EXPECT_EQ(Breaks, C.Breaks) << C.Name;
        EXPECT_TRUE(Line.empty());
        EXPECT_TRUE(Cursor.Break().empty());
    }
}

} // namespace
