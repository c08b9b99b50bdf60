// Finding a note inside mail: every case ends with the reader's verdict on what was found.
#include "notes/envelope.h"
#include "notes/extract.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using haw::ExtractNote;
using haw::TNoteLocation;

// With an empty phrase the note is merely scrambled, which is what ClassifyText is expected to say
// of it, and it opens again with an empty phrase.
std::string Sealed(std::string_view Plain) {
    return haw::SealNote(haw::ToBytes(Plain), "", 0, "aes-256-gcm");
}

// Puts Prefix in front of every line of Text (which ends with a line break) and uses Eol.
std::string Quote(std::string_view Text, std::string_view Prefix, std::string_view Eol = "\r\n") {
    // NextLine hands back a line without its break, so whatever break the text had is replaced by
    // Eol: "a\r\nb\r\n" with "> " and "\n" becomes "> a\n> b\n".
    std::string Out;
    std::size_t Pos = 0;
    std::string_view Line;
    while (haw::NextLine(Text, Pos, Line)) {
        Out += Prefix;
        Out += Line;
        Out += Eol;
    }
    return Out;
}

// Returns the plaintext, or the status and detail in angle brackets when the note does not open,
// so a failed comparison prints the reason by itself.
std::string Opened(std::string_view Note) {
    haw::Bytes Plain;
    haw::TNoteStatus Status{};
    std::string Detail;
    if (!haw::OpenNote(Note, "", Plain, Status, Detail))
        return "<status " + std::to_string(static_cast<int>(Status)) + ": " + Detail + ">";
    return haw::ToString(Plain);
}

// One mail and what ExtractNote should report about it. Lines count from 1 and both ends are
// included: a bare note for this short text is five lines, START banner, header, key line, one
// body line and END banner. Surrounded stays false when there are just blank lines around the
// note.
struct TMailCase {
    const char* Name;
    std::string Text;
    std::size_t FirstLine, LastLine, Depth;
    bool Surrounded;
    bool ViewIntoText; // no line had to be rewritten
};

class ExtractMail : public ::testing::TestWithParam<TMailCase> {};

TEST_P(ExtractMail, FindsTheNoteAndItOpens) {
    const TMailCase& C = GetParam();
    // Filled beforehand, because a caller may reuse one buffer for several texts and old contents
    // must not get into the next note.
    std::string Storage = "left over from an earlier call";
    TNoteLocation Where;
    const std::string_view Note = ExtractNote(C.Text, Storage, &Where);
    EXPECT_TRUE(Where.Found);
    EXPECT_TRUE(Where.EndFound);
    EXPECT_EQ(Where.FirstLine, C.FirstLine);
    EXPECT_EQ(Where.LastLine, C.LastLine);
    EXPECT_EQ(Where.QuoteDepth, C.Depth);
    EXPECT_EQ(Where.Surrounded, C.Surrounded);
    // Tells by address whether the result is a view into the mail itself. A quoted note needs its
    // markers taken off line by line, so its view must point elsewhere, into Storage.
    const bool IntoText =
        Note.data() >= C.Text.data() && Note.data() < C.Text.data() + C.Text.size();
    EXPECT_EQ(IntoText, C.ViewIntoText);
    EXPECT_EQ(haw::ClassifyText(Note), haw::TTextKind::tkScrambled);
    EXPECT_EQ(Opened(Note), "the plans");
}

// Built on first use, after main() has started, not during static initialisation.
const std::string& TheNote() {
    // NoteLines cuts its ranges from this same text, so ranges put one after the other make up one
    // note again instead of parts of two different ones.
    static const std::string Note = Sealed("the plans");
    return Note;
}

std::vector<std::string> LinesOf(std::string_view Text) {
    std::vector<std::string> Lines;
    std::size_t Pos = 0;
    std::string_view Line;
    while (haw::NextLine(Text, Pos, Line))
        Lines.emplace_back(Line);
    return Lines;
}

// Lines [From, To) of the note, each with Prefix and CR LF.
std::string NoteLines(std::size_t From, std::size_t To, std::string_view Prefix = {}) {
    // Indexes count from 0 here, unlike the line numbers in TNoteLocation: 0 is the START banner,
    // 1 the header, 2 the key line, 3 the body and 4 the END banner. A range past the last line is
    // cut short instead of read.
    const auto Lines = LinesOf(TheNote());
    std::string Out;
    for (std::size_t I = From; I < To && I < Lines.size(); ++I)
        Out += std::string(Prefix) + Lines[I] + "\r\n";
    return Out;
}

// The three numbers in a row are first line, last line and quote depth. In "quoted_reply" three
// lines come before the note, so it stands at 4 to 8; a blank line inside the body, quoted or not,
// makes the note one line longer, 1 to 6. The names become test names, so they keep to letters,
// digits and underscores and must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Mail, ExtractMail,
    ::testing::Values(
        TMailCase{"bare", TheNote(), 1, 5, 0, false, true},
        TMailCase{"blank_lines_around", "\r\n  \r\n" + TheNote() + "\r\n\r\n", 3, 7, 0, false,
                  true},
        TMailCase{"text_before_and_after",
                  "Hi Bob,\r\n\r\nhere it is:\r\n" + TheNote() + "\r\nRegards,\r\nAlice\r\n", 4, 8,
                  0, true, true},
        TMailCase{"lf_only_with_signature", "Note:\n" + Quote(TheNote(), "", "\n") + "-- \nAlice\n",
                  2, 6, 0, true, true},
        TMailCase{"banner_like_line_before", "*** urgent ***\r\n" + TheNote(), 2, 6, 0, true, true},
        TMailCase{"quoted_reply",
                  "On Monday, Alice wrote:\r\n> Hi Bob,\r\n>\r\n" + Quote(TheNote(), "> ") +
                      ">\r\n> Alice\r\n\r\nThanks!\r\n",
                  4, 8, 1, true, false},
        TMailCase{"quoted_without_blank", Quote(TheNote(), ">"), 1, 5, 1, false, false},
        TMailCase{"quoted_cr_only", "Alice wrote:\r" + Quote(TheNote(), "> ", "\r") + "\rBye\r", 2,
                  6, 1, true, false},
        TMailCase{"quoted_twice", "Bob wrote:\n" + Quote(TheNote(), ">> ", "\n"), 2, 6, 2, true,
                  false},
        TMailCase{"quoted_twice_spaced", Quote(TheNote(), "> > "), 1, 5, 2, false, false},
        TMailCase{"quoted_with_tab", Quote(TheNote(), ">\t"), 1, 5, 1, false, false},
        TMailCase{"quoted_blank_line_in_body",
                  NoteLines(0, 3, "> ") + ">\r\n" + NoteLines(3, 5, "> "), 1, 6, 1, false, false},
        TMailCase{"unquoted_blank_line_in_body",
                  NoteLines(0, 3, "> ") + "\r\n" + NoteLines(3, 5, "> "), 1, 6, 1, false, false},
        TMailCase{"second_note_left_alone", TheNote() + "\r\n" + Sealed("other plans"), 1, 5, 0,
                  true, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ExtractNote, TextWithoutStartBannerIsHandedOnUnchanged) {
    // The last text holds a quoted END banner alone, which must not count as the beginning of a
    // note.
    const std::string Texts[] = {"", "Dear diary,\ntoday nothing happened.\n",
                                 "> ********************  END   HUSH-AND-WRITE ****\n"};
    for (const std::string& Text : Texts) {
        std::string Storage;
        TNoteLocation Where;
        const std::string_view Result = ExtractNote(Text, Storage, &Where);
        // Comparing the addresses, not the characters, shows that the text itself comes back and
        // not a copy of it. The reader then gives the verdict on it, nsNotArmoured.
        EXPECT_EQ(Result.data(), Text.data());
        EXPECT_EQ(Result.size(), Text.size());
        EXPECT_FALSE(Where.Found);
        haw::THawEnvelope Envelope;
        haw::TNoteStatus Status{};
        std::string Detail;
        EXPECT_FALSE(haw::ReadNote(Result, Envelope, Status, Detail));
        EXPECT_EQ(Status, haw::TNoteStatus::nsNotArmoured);
    }
}

TEST(ExtractNote, QuoteEndingBeforeTheEndBannerLeavesTheReaderToSaySo) {
    // The reply's quoting stops two lines early, as when someone cut the note while replying.
    const std::string Text =
        NoteLines(0, 3, "> ") + "I could not read the rest.\r\n" + NoteLines(3, 5);
    std::string Storage;
    TNoteLocation Where;
    const std::string_view Found = ExtractNote(Text, Storage, &Where);
    EXPECT_TRUE(Where.Found);
    EXPECT_FALSE(Where.EndFound);
    EXPECT_TRUE(Where.Surrounded);
    EXPECT_EQ(Where.LastLine, 3u);
    haw::THawEnvelope Envelope;
    haw::TNoteStatus Status{};
    std::string Detail;
    EXPECT_FALSE(haw::ReadNote(Found, Envelope, Status, Detail));
    EXPECT_EQ(Status, haw::TNoteStatus::nsBadHeader);
    EXPECT_EQ(Detail, "missing END banner");
}

TEST(ExtractNote, DeeperQuotedLinesKeepTheirExtraMarkers) {
    // A body line quoted once more than the banner is not silently repaired.
    const std::string Text = NoteLines(0, 3, "> ") + NoteLines(3, 4, ">> ") + NoteLines(4, 5, "> ");
    std::string Storage;
    const std::string_view Found = ExtractNote(Text, Storage);
    haw::THawEnvelope Envelope;
    haw::TNoteStatus Status{};
    std::string Detail;
    // Taking off the banner's one level leaves a ">" at the start of the body line. That is no
    // Base64 character, so the reader reports damage.
    EXPECT_FALSE(haw::ReadNote(Found, Envelope, Status, Detail));
    EXPECT_EQ(Status, haw::TNoteStatus::nsDamaged);
}

TEST(ExtractNote, UnterminatedNoteRunsToTheEndOfTheText) {
    const std::string Text = "see below\n" + NoteLines(0, 4);
    std::string Storage;
    TNoteLocation Where;
    const std::string_view Found = ExtractNote(Text, Storage, &Where);
    EXPECT_TRUE(Where.Found);
    EXPECT_FALSE(Where.EndFound);
    // The first asterisk in the text begins the START banner, as "see below" has none. The view
    // must run from there to the very end, the last line break included.
    EXPECT_EQ(Found, std::string_view(Text).substr(Text.find('*')));
}

// Blanks before, between and after markers are taken off together with them, so " > > \tabc"
// leaves "abc" at depth 2. Without a marker the line stays whole, leading blanks included, and a
// ">" after other text does not count: ">>> >x>" has depth 4 and leaves "x>".
TEST(QuoteDepthOf, CountsMarkersAndBlanksBetweenThem) {
    struct Row {
        const char* Line;
        std::size_t Depth;
        const char* Rest;
    } Rows[] = {{"abc", 0, "abc"},        {"> abc", 1, "abc"}, {">>abc", 2, "abc"},
                {" > > \tabc", 2, "abc"}, {">", 1, ""},        {"a > b", 0, "a > b"},
                {"  abc", 0, "abc"},      {">>> >x>", 4, "x>"}};
    for (const Row& R : Rows) {
        std::string_view Rest;
        EXPECT_EQ(haw::QuoteDepthOf(R.Line, Rest), R.Depth) << R.Line;
        EXPECT_EQ(Rest, R.Rest) << R.Line;
    }
}

} // namespace
