// The reader and opener of notes that arrive in pieces say exactly what the whole-text reader
// and opener say of the same text: every note vector, the same notes quoted, surrounded and with
// other line breaks, and a few thousand damaged variants, cut into pieces of awkward sizes.
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "notes/extract.h"
#include "notes/note_stream.h"
#include "support/note_vector_file.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace haw {
namespace {

// What an attempt to open a text came to. Plain is compared as well, and OpenInPieces leaves it
// empty on a refusal, so the whole-text side must not hand out plaintext with a refusal either.
struct TOutcome {
    bool Opened = false;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    Bytes Plain;
};

// GoogleTest finds this by its name and uses it in failure messages. It gives the size of the
// plaintext and not its bytes, which can run to megabytes here.
void PrintTo(const TOutcome& O, std::ostream* Os) {
    *Os << (O.Opened ? "opened" : "refused") << " status " << static_cast<int>(O.Status) << " \""
        << O.Detail << "\" " << O.Plain.size() << " bytes";
}

bool operator==(const TOutcome& A, const TOutcome& B) {
    return A.Opened == B.Opened && A.Status == B.Status && A.Detail == B.Detail &&
           A.Plain == B.Plain;
}

// What haw open did before notes were read in pieces: find the note, read it, open it.
TOutcome OpenWhole(std::string_view Text, std::string_view Phrase) {
    // The note is read once for its own sake, so a text that cannot be read returns with the
    // reader's status and detail. OpenNote then starts again from the same note text, and its
    // status and detail replace the first ones.
    TOutcome O;
    std::string Storage;
    const std::string_view Note = ExtractNote(Text, Storage);
    THawEnvelope Envelope;
    if (!ReadNote(Note, Envelope, O.Status, O.Detail))
        return O;
    O.Opened = OpenNote(Note, Phrase, O.Plain, O.Status, O.Detail);
    return O;
}

// The same through the streaming reader and opener, the text handed over Piece bytes at a time.
TOutcome OpenInPieces(std::string_view Text, std::string_view Phrase, std::size_t Piece) {
    std::size_t At = 0;
    // The source hands out at most Piece bytes per call, never more than the reader asked for or
    // the text still has, and returns 0 once the text is used up. At is shared with the test by
    // reference, so that it can check how far the reader got.
    TNoteStreamReader Reader([&](char* Buffer, std::size_t Size) {
        const std::size_t N = std::min({Size, Piece, Text.size() - At});
        std::copy_n(Text.data() + At, N, Buffer);
        At += N;
        return N;
    });
    TOutcome O;
    THawEnvelope Envelope;
    // ReadBody is due even after a bad head: it is the call that fills in status and detail, and
    // it reads the text to its end. No sealed bytes are expected then, so the sink may be empty.
    if (!Reader.ReadHead(Envelope)) {
        EXPECT_FALSE(Reader.ReadBody({}, O.Status, O.Detail));
        EXPECT_EQ(At, Text.size()) << "the rest of the text is read";
        return O;
    }
    // The opener needs the cipher, salt and nonce from the head, so it can be made only between
    // ReadHead and ReadBody.
    TNoteStreamOpener Opener(Envelope, Phrase);
    Bytes Plain;
    const bool Read = Reader.ReadBody(
        [&](std::span<const std::uint8_t> Sealed) {
            // Makes room for the most that Add may write, then cuts back to what it did write.
            // With 100 bytes so far and 48 sealed ones coming in, the buffer grows to 148 plus
            // MaxAddExtra; if Add returns 32, it ends at 132.
            const std::size_t Old = Plain.size();
            Plain.resize(Old + Sealed.size() + TNoteStreamOpener::MaxAddExtra);
            Plain.resize(Old + Opener.Add(Sealed, Plain.data() + Old));
        },
        O.Status, O.Detail);
    EXPECT_EQ(At, Text.size()) << "the rest of the text is read";
    if (!Read)
        return O;
    // Old now marks the end of what the Add calls wrote. Finish writes behind it, at most
    // MaxFinishBytes, and reports the number in Last; its return value is the first verdict on the
    // plaintext as a whole.
    const std::size_t Old = Plain.size();
    Plain.resize(Old + TNoteStreamOpener::MaxFinishBytes);
    std::size_t Last = 0;
    O.Opened = Opener.Finish(Plain.data() + Old, Last, O.Status, O.Detail);
    // Another form of the phrase opened it: what Add wrote came from the typed form.
    if (O.Opened && Opener.NeedsRecast())
        Opener.Recast({Plain.data(), Old});
    Plain.resize(Old + Last);
    // What Add wrote before Finish agreed is unconfirmed, so on a refusal it is dropped here and
    // O.Plain stays empty.
    if (O.Opened)
        O.Plain = std::move(Plain);
    return O;
}

// What a reader says of a text without opening it. Header, salt, nonce, version and sealed bytes
// are filled in for a note that was read; for a refused one they keep their defaults on both
// sides. Size and Where are set in either case, so the two readers must also agree on where a
// broken note stood.
struct TReading {
    bool Read = false;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    std::string Header;
    Bytes Salt;
    Bytes Nonce;
    Bytes Sealed;
    std::int32_t Version = 0;
    // Of the whole text, a byte-order mark before it left out.
    std::uint64_t Size = 0;
    TNoteLocation Where;
};

// Has to be declared before the comparison of TReading, which uses it for Where.
bool operator==(const TNoteLocation& A, const TNoteLocation& B) {
    return A.Found == B.Found && A.EndFound == B.EndFound && A.FirstLine == B.FirstLine &&
           A.LastLine == B.LastLine && A.QuoteDepth == B.QuoteDepth && A.Surrounded == B.Surrounded;
}

bool operator==(const TReading& A, const TReading& B) {
    return A.Read == B.Read && A.Status == B.Status && A.Detail == B.Detail &&
           A.Header == B.Header && A.Salt == B.Salt && A.Nonce == B.Nonce && A.Sealed == B.Sealed &&
           A.Version == B.Version && A.Size == B.Size && A.Where == B.Where;
}

void PrintTo(const TReading& R, std::ostream* Os) {
    *Os << (R.Read ? "read" : "refused") << " status " << static_cast<int>(R.Status) << " \""
        << R.Detail << "\" " << R.Header << " (version " << R.Version << "), " << R.Sealed.size()
        << " sealed bytes; " << R.Size << " bytes, note " << (R.Where.Found ? "" : "not ")
        << "found at lines " << R.Where.FirstLine << " to " << R.Where.LastLine
        << (R.Where.EndFound ? " (END banner)" : "") << ", quoted " << R.Where.QuoteDepth << " deep"
        << (R.Where.Surrounded ? ", surrounded" : "");
}

// What a reading that found a good note keeps of its head.
void TakeHead(const THawEnvelope& Envelope, TReading& R) {
    // Both ways of reading call this after success only, so whatever an envelope holds after a
    // refusal does not enter the comparison.
    R.Header = Envelope.Header;
    R.Salt = Envelope.Salt;
    R.Nonce = Envelope.Nonce;
    R.Version = Envelope.Version;
}

TReading ReadWhole(std::string_view Text) {
    TReading R;
    std::string Storage;
    THawEnvelope Envelope;
    TNoteLocation Where;
    // ExtractNote runs while ReadNote's arguments are being worked out, so Where is filled in even
    // when ReadNote then refuses the note.
    R.Read = ReadNote(ExtractNote(Text, Storage, &Where), Envelope, R.Status, R.Detail);
    if (R.Read) {
        TakeHead(Envelope, R);
        R.Sealed = Envelope.Sealed;
    }
    R.Size = Text.size();
    R.Where = Where;
    return R;
}

TReading ReadInPieces(std::string_view Text, std::size_t Piece) {
    std::size_t At = 0;
    // The second argument moves along with the piece size, so each size in the lists below also
    // tries the reader with another value for it.
    TNoteStreamReader Reader(
        [&](char* Buffer, std::size_t Size) {
            const std::size_t N = std::min({Size, Piece, Text.size() - At});
            std::copy_n(Text.data() + At, N, Buffer);
            At += N;
            return N;
        },
        Piece + 3);
    TReading R;
    THawEnvelope Envelope;
    const bool Head = Reader.ReadHead(Envelope);
    // Called whatever ReadHead said, since status and detail come from here. The sink may be
    // called several times, so it appends.
    R.Read = Reader.ReadBody(
        [&](std::span<const std::uint8_t> S) {
            R.Sealed.insert(R.Sealed.end(), S.begin(), S.end());
        },
        R.Status, R.Detail);
    EXPECT_EQ(At, Text.size()) << "the rest of the text is read";
    // One direction only: a good head may still be followed by a bad body, but a body must not be
    // accepted after a bad head.
    EXPECT_TRUE(Head || !R.Read) << "a note read whole had a good head";
    if (!R.Read) {
        // Sealed bytes may have been delivered before the damage was met. ReadWhole reports none
        // for a refused note, so they are dropped before the two are compared.
        R.Sealed.clear();
    } else {
        EXPECT_EQ(Reader.SealedBytes(), R.Sealed.size());
        TakeHead(Envelope, R);
    }
    R.Size = Reader.TextBytes();
    R.Where = Reader.Location();
    return R;
}

// A full body line has 64 characters and 66 with its CR LF. The sizes around that put the cuts
// before, inside and after a break, and with 66 they stay at the same place in each full line. The
// smallest sizes split banners and words, and the largest takes a short text in one go.
constexpr std::size_t Pieces[] = {1, 2, 3, 7, 64, 65, 66, 67, 1000, 1u << 20};

// The same expectation, taken from the text without a mark, serves for both readings. A byte-order
// mark must therefore change neither the size nor the line numbers nor the verdict, even when
// pieces of 1 or 2 bytes cut through its three bytes.
void ExpectSameReading(std::string_view Text, const std::string& What) {
    const TReading Whole = ReadWhole(Text);
    for (const std::size_t Piece : Pieces) {
        SCOPED_TRACE(What + ", pieces of " + std::to_string(Piece));
        EXPECT_EQ(ReadInPieces(Text, Piece), Whole);
        EXPECT_EQ(ReadInPieces("\xEF\xBB\xBF" + std::string(Text), Piece), Whole)
            << "with a byte-order mark";
    }
}

// Goes from left to right and does not search what it has put in, so To may contain From; Quoted
// depends on that when it turns a break into the same break and a marker. From must not be empty,
// since an empty one is found again at the same place without end.
std::string Replace(std::string Text, std::string_view From, std::string_view To) {
    std::string Out;
    for (std::size_t Pos = 0;;) {
        const std::size_t Hit = Text.find(From, Pos);
        Out.append(Text, Pos, Hit == std::string::npos ? std::string::npos : Hit - Pos);
        if (Hit == std::string::npos)
            return Out;
        Out += To;
        Pos = Hit + From.size();
    }
}

std::string Quoted(const std::string& Note, std::string_view Marker) {
    // A marker follows the last break too, so a text that ends in one gets a last line of the
    // marker alone: "a\r\n" becomes "> a\r\n> ". Rows that append text to a quoted note build on
    // this.
    return std::string(Marker) + Replace(Note, "\r\n", "\r\n" + std::string(Marker));
}

TEST(NoteStream, EveryVectorReadsAndOpensAsAWholeText) {
    const auto All = test::LoadNoteVectors();
    // Keeps the test from passing on a vector file that loaded short.
    ASSERT_GE(All.size(), 50u);
    for (const auto& V : All) {
        SCOPED_TRACE(V.Name);
        // Takes a provider away for those vectors that name one. It lives until the end of the
        // round, so both openings and the readings below run under the same condition.
        std::optional<test::TMissingProvider> Missing;
        if (!V.Field("unavailable").empty())
            Missing.emplace(V.Field("unavailable"));
        // Key derivations are slow: the note is opened once, and read in every way.
        EXPECT_EQ(OpenInPieces(V.Note, V.Field("phrase"), 66),
                  OpenWhole(V.Note, V.Field("phrase")));
        ExpectSameReading(V.Note, "as it stands");
        ExpectSameReading(Quoted(V.Note, "> "), "quoted");
        // This marker begins with a blank and holds two markers without a blank between them, a
        // quote depth of 2.
        ExpectSameReading(Quoted(V.Note, " >> "), "quoted twice");
        ExpectSameReading("Hi,\r\n\r\n" + V.Note + "\r\nBye\r\n", "surrounded");
        ExpectSameReading(Replace(V.Note, "\r\n", "\n"), "LF");
        ExpectSameReading(Replace(V.Note, "\r\n", "\r"), "CR");
    }
}

// Scrambled notes need no key derivation, so thousands of damaged ones cost little.
TEST(NoteStream, DamagedScrambledNotesOfEveryCipher) {
    std::mt19937 Gen(20261216);
    // The characters that mean something to a reader: Base64 and its padding, both halves of a
    // line break, blanks, the quote marker and the asterisk of the banners. Changes made with them
    // are likelier to give a text that is nearly right than arbitrary bytes would be.
    const std::string Alphabet = "A=/+\r\n \t>*x";
    for (const std::string& Cipher : CipherIds()) {
        Bytes Plain(300);
        for (auto& B : Plain)
            B = static_cast<std::uint8_t>(Gen());
        const std::string Note = SealNote(Plain, "", 0, Cipher);
        for (int Round = 0; Round < 400; ++Round) {
            std::string Text = Note;
            const int Changes = 1 + static_cast<int>(Gen() % 3);
            // Cutting the text short at position 0 leaves nothing, and a position in an empty text
            // would be a remainder by zero, so further changes are given up then.
            for (int C = 0; C < Changes && !Text.empty(); ++C) {
                const std::size_t At = Gen() % Text.size();
                switch (Gen() % 4) {
                case 0: // a character changed
                    Text[At] = Alphabet[Gen() % Alphabet.size()];
                    break;
                case 1: // a character added
                    Text.insert(At, 1, Alphabet[Gen() % Alphabet.size()]);
                    break;
                case 2: // a run cut out
                    // Removes 1 to 80 characters, which can take out a line break or more than a
                    // whole body line; near the end, erase stops at the end of the text.
                    Text.erase(At, 1 + Gen() % 80);
                    break;
                default: // the text cut short
                    Text.resize(At);
                    break;
                }
            }
            // Some changes do no harm, such as a blank added in the body, so no verdict can be
            // written down beforehand. The whole-text functions supply it, once per damaged text.
            const TOutcome Whole = OpenWhole(Text, "");
            for (const std::size_t Piece : {std::size_t{1}, std::size_t{5}, std::size_t{66}}) {
                SCOPED_TRACE(Cipher + " round " + std::to_string(Round) + ", pieces of " +
                             std::to_string(Piece));
                // The text is printed in hexadecimal because breaks, tabs and blanks, which may be
                // the whole difference, would not show otherwise.
                ASSERT_EQ(OpenInPieces(Text, "", Piece), Whole) << test::ToHex(ToBytes(Text));
            }
        }
    }
}

TEST(NoteStream, LargeNotesOpenAsWholeOnesDo) {
    // Three megabytes and 17 bytes end one byte past a 16-byte block, so the last block is a
    // partial one.
    Bytes Plain(3 * 1024 * 1024 + 17);
    std::mt19937 Gen(7);
    for (auto& B : Plain)
        B = static_cast<std::uint8_t>(Gen());
    for (const std::string& Cipher : CipherIds()) {
        SCOPED_TRACE(Cipher);
        const std::string Note = SealNote(Plain, "", 0, Cipher);
        // 100000 is no multiple of the 66 characters a full line takes with its break: 1515 lines
        // make 99990. The cuts therefore move on through the lines by 10 characters from one piece
        // to the next.
        const TOutcome Pieces = OpenInPieces(Note, "", 100000);
        ASSERT_TRUE(Pieces.Opened) << Pieces.Detail;
        EXPECT_EQ(Pieces.Plain, Plain);
        // The tag's last character changed: nothing opens.
        std::string Altered = Note;
        // The note ends in CR LF at size - 2. Searching backwards from size - 3 passes over that
        // break and finds the one before the END banner; two characters before it lies in the last
        // body line. The next line swaps "A" for "B" and anything else for "A", so the character
        // is sure to change.
        const std::size_t Last = Altered.rfind("\r\n", Altered.size() - 3) - 2;
        Altered[Last] = Altered[Last] == 'A' ? 'B' : 'A';
        EXPECT_EQ(OpenInPieces(Altered, "", 100000), OpenWhole(Altered, ""));
        EXPECT_FALSE(OpenWhole(Altered, "").Opened);
    }
}

// The lines of a note as SealNote writes it: START banner, header, key line, body, END banner.
struct TNoteLines {
    // The lines are held without their breaks. JoinNote puts CR LF after each, so a test can
    // replace one line and leave the rest of the note as it was sealed.
    std::string Start, Header, Key;
    std::vector<std::string> Body;
    std::string End;
};

TNoteLines SplitNote(const std::string& Note) {
    std::vector<std::string> Lines;
    // Needs a note as described above, with CR LF after the last line as well: the loop takes for
    // granted that it finds a break, and the return takes the first three lines and the last one
    // by position. What lies between them is the body, however many lines it has.
    for (std::size_t Pos = 0; Pos < Note.size();) {
        const std::size_t Break = Note.find("\r\n", Pos);
        Lines.push_back(Note.substr(Pos, Break - Pos));
        Pos = Break + 2;
    }
    return {Lines[0], Lines[1], Lines[2], {Lines.begin() + 3, Lines.end() - 1}, Lines.back()};
}

std::string JoinNote(const TNoteLines& L) {
    std::string Text = L.Start + "\r\n" + L.Header + "\r\n" + L.Key + "\r\n";
    for (const std::string& Line : L.Body)
        Text += Line + "\r\n";
    return Text + L.End + "\r\n";
}

std::string Joined(const std::vector<std::string>& Lines) {
    std::string All;
    for (const std::string& Line : Lines)
        All += Line;
    return All;
}

std::string Repeat(std::string_view Piece, std::size_t Times) {
    std::string Out;
    for (std::size_t I = 0; I < Times; ++I)
        Out += Piece;
    return Out;
}

// Longer than every piece below but the last, which is longer than the reader's decoding step.
constexpr std::size_t Long = 90000;
// A line of 90000 characters runs over some 22 pieces of 4099 and over at least two of 70001, so
// with each of these sizes the reader has to judge a line it has not yet seen whole.
constexpr std::size_t LongPieces[] = {1, 3, 64, 65, 4099, 70001};

// The whole-text reading is made anew for each kind of break, because turning CR LF into one
// character changes the size of the text. A difference ends this function at once, so one bad row
// does not print a message for each size.
void ExpectSameReadingOfLongLines(const std::string& Text, const std::string& What) {
    for (const auto& [Breaks, Variant] : {std::pair{"CR LF", Text},
                                          {"LF", Replace(Text, "\r\n", "\n")},
                                          {"CR", Replace(Text, "\r\n", "\r")}}) {
        const TReading Whole = ReadWhole(Variant);
        for (const std::size_t Piece : LongPieces) {
            SCOPED_TRACE(What + ", " + Breaks + ", pieces of " + std::to_string(Piece));
            ASSERT_EQ(ReadInPieces(Variant, Piece), Whole);
        }
    }
}

// Long lines before, inside and after a note, in every place a reader treats differently; made
// once, each row a test of its own so that they run side by side.
struct TLongLines {
    Bytes Plain;
    std::string OneLineBody; // the note with its body on one line, a good note
    std::vector<std::pair<std::string, std::string>> Rows;
};

TLongLines MakeLongLines() {
    std::mt19937 Gen(424242);
    // 67500 bytes encode to 90000 characters, and the sealed form adds a tag to them. The joined
    // body is therefore longer than Long, and the Base64Junk cut from it has its full length.
    Bytes Plain(Long * 3 / 4);
    for (auto& B : Plain)
        B = static_cast<std::uint8_t>(Gen());
    const std::string Note = SealNote(Plain, "", 0, "aes-256-gcm");
    const TNoteLines L = SplitNote(Note);
    const std::string Base64Junk = Joined(L.Body).substr(0, Long);
    const std::string X(Long, 'x');

    // Changes a copy of the good note and joins it again, so a row differs from a valid note in
    // just what its function touches.
    const auto With = [&L](auto Change) {
        TNoteLines Copy = L;
        Change(Copy);
        return JoinNote(Copy);
    };
    TNoteLines OneLine = L;
    OneLine.Body = {Joined(L.Body)};
    const std::string OneLineBody = JoinNote(OneLine);
    // Quoted leaves a marker behind the final break; cutting off its length gives a quoted note
    // that ends with its last line. "a\r\n" becomes "> a\r\n" here.
    const auto Quote = [](const std::string& Text, std::string_view Marker) {
        return Quoted(Text, Marker).substr(0, Quoted(Text, Marker).size() - Marker.size());
    };

    // Each row is a name and a text and says nothing about whether the text is good: ReadWhole
    // decides that. The groups follow the places in a note. The position of a row is its test
    // parameter and part of the test's name, so a row put in the middle renumbers those after it.
    const std::vector<std::pair<std::string, std::string>> Rows = {
        // Before the note.
        {"junk line before", X + "\r\n" + Note},
        {"Base64 line before", Base64Junk + "\r\n" + Note},
        {"junk line alone", X},
        {"banner-like start of a long line before", StartBanner() + X + "\r\n" + Note},
        {"long line before that is a START banner", StartBanner() + X + "*\r\n" + Note},
        {"long blank line before", std::string(Long, ' ') + "\r\n" + Note},
        {"long line of quote markers before", std::string(Long, '>') + "\r\n" + Note},
        // The banners.
        {"long START banner", With([&](TNoteLines& C) {
             // The second word that makes this a banner comes after 90000 dashes, so the line
             // cannot be judged from its beginning.
             C.Start = "*** START " + std::string(Long, '-') + " HUSH-AND-WRITE ***";
         })},
        {"START banner words far apart", With([&](TNoteLines& C) {
             C.Start = "*START" + std::string(Long, ' ') + "HUSH-AND-WRITE*";
         })},
        {"START banner with the words split by blanks", With([&](TNoteLines& C) {
             // Here the blanks stand inside the word START, in contrast to the row before, where
             // both words are whole.
             C.Start = "*** STA" + std::string(Long, ' ') + "RT HUSH-AND-WRITE ***";
         })},
        {"long END banner", With([&](TNoteLines& C) {
             C.End = "*** END " + std::string(Long, '*') + " HUSH-AND-WRITE ***";
         })},
        {"long END banner behind control characters",
         With([&](TNoteLines& C) { C.End = std::string(Long, '\x01') + C.End; })},
        {"long line naming only START where the END banner goes",
         With([&](TNoteLines& C) { C.Body.push_back("*** START HUSH-AND-WRITE " + X + " ***"); })},
        {"long END banner as the header",
         With([&](TNoteLines& C) { C.Header = "*** END " + X + " HUSH-AND-WRITE ***"; })},
        {"long END banner as the key line",
         With([&](TNoteLines& C) { C.Key = "*** END " + X + " HUSH-AND-WRITE ***"; })},
        // The body.
        {"one-line body", OneLineBody},
        {"one-line body, quoted", Quote(OneLineBody, "> ")},
        {"one-line body, quoted twice", Quote(OneLineBody, " >> ")},
        {"one-line body, deeply quoted", Quote(OneLineBody, std::string(3000, '>') + " ")},
        {"one-line body with blanks in it",
         With([&](TNoteLines& C) { C.Body = {Replace(Joined(L.Body), "A", " A\t")}; })},
        {"one-line body behind a control character",
         With([&](TNoteLines& C) { C.Body = {"\x01" + Joined(L.Body)}; })},
        {"one-line body ending in a control character",
         With([&](TNoteLines& C) { C.Body = {Joined(L.Body) + "\x01"}; })},
        {"one-line body starting with an asterisk",
         With([&](TNoteLines& C) { C.Body = {"*" + Joined(L.Body)}; })},
        {"long blank line in the body",
         With([&](TNoteLines& C) { C.Body.insert(C.Body.begin() + 2, std::string(Long, ' ')); })},
        {"long line of control characters in the body", With([&](TNoteLines& C) {
             C.Body.insert(C.Body.begin() + 2, std::string(Long, '\x0b'));
         })},
        {"long blank body", With([&](TNoteLines& C) { C.Body = {std::string(Long, '\t')}; })},
        {"long unquoted line inside a quoted note",
         Replace(Quote(Note, "> "), "\r\n> " + L.Body[1], "\r\n" + X + "\r\n> " + L.Body[1])},
        {"long unquoted blank lines inside a quoted note",
         Replace(Quote(Note, "> "), "\r\n> " + L.Body[1],
                 "\r\n" + std::string(Long, ' ') + "\r\n" + std::string(Long, '\x01') + "\r\n> " +
                     L.Body[1])},
        // After the note.
        {"long line after the END banner", Note + X + "\r\nBye\r\n"},
        {"long line after the END banner, no break", Note + X},
        {"long line after a quoted note", Quote(Note, "> ") + "\r\n" + X},
        // The header.
        {"header with long trailing blanks",
         With([&](TNoteLines& C) { C.Header += std::string(Long, ' '); })},
        {"header with long leading zeros", With([&](TNoteLines& C) {
             // The numbers have tens of thousands of zeros, with a sign or prefix before two of
             // them. A reader that keeps a short part of a field must drop zeros without losing
             // what stands before or after them.
             const std::string Z(Long, '0');
             C.Header = "HAW/" + Z + "2/aes-256-gcm/none/+" + Z + "/$" + Z;
         })},
        {"header with long zeros and a digit", With([&](TNoteLines& C) {
             // The one digit that counts comes last, after 90000 zeros, so cutting the field at
             // any length would turn it into 0.
             C.Header = "HAW/2/aes-256-gcm/none/0/" + std::string(Long, '0') + "1";
         })},
        {"header with long hexadecimal zeros", With([&](TNoteLines& C) {
             C.Header = "haw/0x" + std::string(Long, '0') + "2/aes-256-gcm/none/0/0";
         })},
        {"header with long zeros before an x", With([&](TNoteLines& C) {
             // In contrast to the row above, the x follows 90000 zeros and not a single one, so a
             // reader that shortens runs of zeros must not turn this into "0x".
             C.Header = "HAW/" + std::string(Long, '0') + "x2/aes-256-gcm/none/0/0";
         })},
        {"header with the longest numbers after long zeros", With([&](TNoteLines& C) {
             // Puts numbers of full length behind the zeros, eight hexadecimal digits in one field
             // and in another, with its minus sign, the lowest 32-bit value, -2147483648. What is
             // kept of a field must hold the sign, the prefix and all those digits together.
             const std::string Z(Long, '0');
             C.Header = "HAW/+0x" + Z + "10000000/aes-256-gcm/none/-" + Z + "2147483648/0";
         })},
        {"header with a long number", With([&](TNoteLines& C) {
             C.Header = "HAW/2/aes-256-gcm/none/0/" + std::string(Long, '7');
         })},
        {"header with a long cipher name",
         With([&](TNoteLines& C) { C.Header = "HAW/2/" + X + "/none/0/0"; })},
        {"header with blanks inside the cipher name", With([&](TNoteLines& C) {
             C.Header = "HAW/2/aes" + std::string(Long, ' ') + "\x01x/none/0/0";
         })},
        {"header with blanks after the cipher name", With([&](TNoteLines& C) {
             C.Header = "HAW/2/aes-256-gcm" + std::string(Long, ' ') + "/none/0/0";
         })},
        {"header with a long key derivation name",
         With([&](TNoteLines& C) { C.Header = "HAW/2/aes-256-gcm/" + X + "/0/0"; })},
        {"version 1 header with a long key derivation name",
         With([&](TNoteLines& C) { C.Header = "HAW/1/" + X + "/0/0"; })},
        {"version 3 header with a long cipher name",
         With([&](TNoteLines& C) { C.Header = "HAW/3/" + X + "/" + X + "/0/0"; })},
        {"header with many fields",
         With([&](TNoteLines& C) { C.Header += Repeat("/x", Long / 2); })},
        {"version 1 header with many empty fields",
         With([&](TNoteLines& C) { C.Header = "HAW/1/none/0/0" + Repeat("/ ", Long / 2) + "/x"; })},
        {"header with a long magic word", With([&](TNoteLines& C) {
             C.Header = std::string(Long, 'H') + "/2/aes-256-gcm/none/0/0";
         })},
        {"header with a long first field of blanks and slashes",
         With([&](TNoteLines& C) { C.Header = Repeat(" / ", Long / 3) + C.Header; })},
        {"header joined with the key line and the body", With([&](TNoteLines& C) {
             // Blanks take the place of the breaks, so the header line runs on through the key
             // line and the body. An empty key line and a short body follow, which keeps the later
             // lines in their places.
             C.Header += " " + C.Key + " " + Joined(C.Body);
             C.Key = "";
             C.Body = {"AAAA"};
         })},
        {"header line of long junk", With([&](TNoteLines& C) { C.Header = Base64Junk; })},
        // The key line.
        {"key line with long blanks", With([&](TNoteLines& C) {
             C.Key = std::string(Long, '\x02') + Replace(C.Key, " ", std::string(Long, ' ')) +
                     std::string(Long, '\t');
         })},
        {"key line joined with the body", With([&](TNoteLines& C) {
             std::string Body = Joined(C.Body);
             // Takes off the padding, so the value on the key line ends in an ordinary character.
             // The next row does the opposite and adds "==" to a body that keeps whatever padding
             // it has.
             Body.erase(Body.find_last_not_of('=') + 1);
             C.Key += " " + Body;
         })},
        {"key line joined with the body and padding",
         With([&](TNoteLines& C) { C.Key += " " + Joined(C.Body) + "=="; })},
        {"key line with a long salt", With([&](TNoteLines& C) {
             C.Key = "salt=" + Base64Junk + " " + C.Key.substr(C.Key.find("nonce"));
         })},
        {"key line with a long nonce and padding",
         With([&](TNoteLines& C) { C.Key += " nonce=" + Base64Junk.substr(0, Long - 2) + "="; })},
        {"key line with a long salt that is no Base64",
         With([&](TNoteLines& C) { C.Key = "salt=" + Base64Junk + "*"; })},
        {"key line with control characters inside a value", With([&](TNoteLines& C) {
             C.Key = Replace(C.Key, "nonce=", "nonce=AAAA" + std::string(Long, '\x01'));
         })},
        {"key line with control characters around a value", With([&](TNoteLines& C) {
             // The salt's value is the 24 characters after "salt=", which is 5 long. Control
             // characters go before and after it, and the nonce pair is put back unchanged behind
             // a blank.
             C.Key = "salt=\x01\x02" + C.Key.substr(5, 24) + std::string(Long, '\x01') + " " +
                     C.Key.substr(C.Key.find("nonce"));
         })},
        {"key line with a long name", With([&](TNoteLines& C) { C.Key = X + "=AAAA " + C.Key; })},
        {"key line with a long name of control characters",
         With([&](TNoteLines& C) { C.Key += " " + std::string(Long, '\x01') + "=AAAA"; })},
        {"key line behind control characters and an equals sign",
         With([&](TNoteLines& C) { C.Key = std::string(Long, '\x01') + " =x " + C.Key; })},
        {"key line with a long piece without a name",
         With([&](TNoteLines& C) { C.Key += " " + X; })},
        {"key line with the same name again, long",
         With([&](TNoteLines& C) { C.Key += " SALT=" + Base64Junk.substr(0, Long - 1); })},
        {"key line after a header with a long cipher name", With([&](TNoteLines& C) {
             // Both lines are bad here, so the readers must also agree on which of the two is
             // reported.
             C.Header = "HAW/2/" + X + "/none/0/0";
             C.Key = X;
         })},
        // Names about the length where a detail cuts them.
        {"cipher name of the longest length quoted whole",
         With([&](TNoteLines& C) { C.Header = "HAW/2/" + std::string(64, 'c') + "/none/0/0"; })},
        {"cipher name a byte longer",
         With([&](TNoteLines& C) { C.Header = "HAW/2/" + std::string(65, 'c') + "/none/0/0"; })},
        {"long cipher name of two-byte characters", With([&](TNoteLines& C) {
             // The single "c" shifts the two-byte characters to odd positions. One of them takes
             // bytes 63 and 64, counted from 0, and so lies across a cut after 64 bytes.
             C.Header = "HAW/2/c" + Repeat("\xC3\xA9", Long / 2) + "/none/0/0";
         })},
        {"cipher name with a three-byte character across the cut", With([&](TNoteLines& C) {
             // After 62 single bytes the first three-byte character takes bytes 62 to 64, so a cut
             // after 64 would leave two thirds of it.
             C.Header =
                 "HAW/2/" + std::string(62, 'c') + Repeat("\xE4\xB8\xAD", Long / 3) + "/none/0/0";
         })},
        {"cipher name with long blanks across the cut", With([&](TNoteLines& C) {
             // The "d" at the end makes the long run part of the name; without it the run would be
             // blanks after the name. A reader learns which it is only after 90000 more
             // characters.
             C.Header = "HAW/2/" + std::string(60, 'c') + std::string(Long, '\x01') + "d/none/0/0";
         })},
        {"long cipher name with long blanks after it", With([&](TNoteLines& C) {
             C.Header = "HAW/2/" + X + std::string(Long, ' ') + "/none/0/0";
         })},
        {"key derivation name a byte longer than quoted whole", With([&](TNoteLines& C) {
             C.Header = "HAW/2/aes-256-gcm/" + std::string(65, 'k') + "/600000/256";
         })},
        {"long key derivation name with blanks inside", With([&](TNoteLines& C) {
             C.Header = "HAW/2/aes-256-gcm/k " + X + "\t" + X + "/600000/256";
         })},
        {"key-line name of the longest length quoted whole",
         With([&](TNoteLines& C) { C.Key = std::string(64, 'N') + "=AAAA " + C.Key; })},
        {"key-line name a byte longer",
         With([&](TNoteLines& C) { C.Key = std::string(65, 'N') + "=AAAA " + C.Key; })},
        {"long key-line name of three-byte characters",
         With([&](TNoteLines& C) { C.Key = "n" + Repeat("\xE4\xB8\xAD", Long / 3) + "=A"; })},
        {"key-line name with long control characters across the cut", With([&](TNoteLines& C) {
             // The key-line counterpart of the cipher name with a long run inside: the "m" after
             // the run shows that the name goes on past the cut.
             C.Key = std::string(60, 'n') + std::string(Long, '\x01') + "m=AAAA " + C.Key;
         })},
    };
    return {Plain, OneLineBody, Rows};
}

const TLongLines& LongLines() {
    // The range of parameters, the test names and the tests themselves all look rows up here by
    // index, so they must see one and the same list. Making it anew would also seal the text and
    // build the long strings again for each lookup.
    static const TLongLines Made = MakeLongLines();
    return Made;
}

TEST(NoteStream, ANoteWithItsBodyOnOneLineOpensInPieces) {
    // Checks first that the one-line note is good at all. If the whole-text reader refused it, the
    // rows built on it would compare two refusals and show nothing about long bodies.
    ASSERT_TRUE(ReadWhole(LongLines().OneLineBody).Read) << "the one-line body is a good note";
    EXPECT_EQ(OpenInPieces(LongLines().OneLineBody, "", 4099).Plain, LongLines().Plain);
}

// A line of any length is judged as it comes: each row says what the whole-text reader says.
class LongLinesReadAsAWholeText : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LongLinesReadAsAWholeText, InPiecesOfEverySize) {
    // The parameter is a position in Rows, and at() throws for one outside the list. Both names
    // refer to the shared rows, so the long text is not copied.
    const auto& [Name, Text] = LongLines().Rows.at(GetParam());
    ExpectSameReadingOfLongLines(Text, Name);
}

// The parameter is an index and not the text, so test listings do not carry lines of 90000
// characters. The range stops before Rows.size().
INSTANTIATE_TEST_SUITE_P(NoteStream, LongLinesReadAsAWholeText,
                         ::testing::Range<std::size_t>(0, LongLines().Rows.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& Info) {
                             // Test names may hold letters, digits and underscores, so the rest of
                             // the row's name is dropped. Two names could become alike that way,
                             // and the index in front keeps them apart.
                             std::string Name;
                             for (const char C : LongLines().Rows.at(Info.param).first)
                                 if (std::isalnum(static_cast<unsigned char>(C)))
                                     Name += C;
                             return std::to_string(Info.param) + "_" + Name;
                         });

// Where the note stood, as haw inspect reports it: the lines around it that end it, or that do not.
TEST(NoteStream, FindsTheNoteWhereExtractNoteDoes) {
    const std::string Note = SealNote(Bytes(40, 7), "", 0, "aes-256-gcm");
    // Everything up to and including the break after the key line, found by way of "nonce=": a
    // note cut off before its body and END banner.
    const std::string Head = Note.substr(0, Note.find("\r\n", Note.find("nonce=")) + 2);
    // Quoted ends its text with a marker, which these rows put to use. In "cut short, quoted, then
    // a word" the word follows that marker and is itself a quoted line, "> Bye". In the row after
    // it a break comes first, which leaves an empty quoted line and then an unquoted "Bye".
    const std::vector<std::pair<std::string, std::string>> Rows = {
        {"alone", Note},
        {"after blank lines", "\r\n \t\r\n\n" + Note},
        {"after a line of control characters", "\x01\x02\r\n" + Note},
        {"after a line of quote markers", " > >\r\n" + Note},
        {"after a word", "Hi\n" + Note},
        {"before blank lines", Note + "\r\n\x01\r\n  "},
        {"before a word", Note + "Bye"},
        {"cut short", Head},
        {"cut short, quoted, then a word", Quoted(Head, "> ") + "Bye"},
        {"cut short, quoted, then a word on the last line", Quoted(Head, "> ") + "\r\nBye"},
        {"quoted, then an unquoted blank line and a word",
         Quoted(Note, "> ") + "\r\n\r\n" + "Bye\r\n"},
        {"quoted twice, then a line quoted once", Quoted(Note, ">> ") + "\r\n> x\r\n"},
        {"quoted, with an unquoted blank line inside",
         Replace(Quoted(Note, "> "), "\r\n> H", "\r\n\r\n> H")},
        {"two notes", Note + Note},
        {"END banner right after the START banner", StartBanner() + "\r\n" + EndBanner() + "\r\nx"},
        {"START banner only", "x\r\n\r\n" + StartBanner()},
        {"no note", "just\r\ntext\r\n"},
        {"nothing", ""},
    };
    for (const auto& [Name, Text] : Rows) {
        for (const auto& [Breaks, Variant] : {std::pair{"as written", Text},
                                              {"LF", Replace(Text, "\r\n", "\n")},
                                              {"CR", Replace(Text, "\r\n", "\r")}}) {
            // Read again for each kind of break, because the size of the text changes with it. The
            // version with a byte-order mark is held to this same reading.
            const TReading WholeVariant = ReadWhole(Variant);
            for (const std::size_t Piece :
                 {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{1} << 20}) {
                SCOPED_TRACE(Name + ", " + Breaks + ", pieces of " + std::to_string(Piece));
                EXPECT_EQ(ReadInPieces(Variant, Piece), WholeVariant);
                EXPECT_EQ(ReadInPieces("\xEF\xBB\xBF" + Variant, Piece), WholeVariant);
            }
        }
    }
}

// A note may carry names of any length; the details that quote them may not. Both readers cut a
// name after 64 bytes, before a UTF-8 sequence rather than inside it, and mark the cut.
TEST(NoteStream, DetailsQuoteLongNamesCut) {
    const TNoteLines L = SplitNote(SealNote(Bytes(40, 7), "", 0, "aes-256-gcm"));
    // Three bytes in UTF-8, put behind the 64 bytes at most that a detail quotes of a name.
    const std::string Cut = "\xE2\x80\xA6"; // the ellipsis
    const std::string C64(64, 'c');
    const std::size_t Mega = std::size_t{1} << 20;
    // Header and Key replace those of a good note; Status and Detail are what must come out. They
    // are written out here, since comparing the two readers with each other alone would miss a
    // mistake that both make.
    struct TRow {
        const char* Name;
        std::string Header, Key;
        TNoteStatus Status;
        std::string Detail;
    };
    // After 62 bytes a three-byte character would end at 65, so the cut falls before it, at 62. A
    // two-byte one ends at exactly 64 and stays. Blanks inside a name count towards the 64, so 60
    // letters keep four of them, while blanks after a name are no part of it and leave no mark. In
    // the last row a million fields join the header's own six.
    const TRow Rows[] = {
        {"cipher of 64 bytes", "HAW/2/" + C64 + "/none/0/0", L.Key, TNoteStatus::nsNewerVersion,
         "unknown cipher: " + C64},
        {"cipher of 65 bytes", "HAW/2/" + C64 + "d/none/0/0", L.Key, TNoteStatus::nsNewerVersion,
         "unknown cipher: " + C64 + Cut},
        {"cipher of a megabyte", "HAW/2/" + std::string(Mega, 'c') + "/none/0/0", L.Key,
         TNoteStatus::nsNewerVersion, "unknown cipher: " + C64 + Cut},
        {"cipher with a three-byte character across the cut",
         "HAW/2/" + std::string(62, 'c') + "\xE4\xB8\xAD\xE4\xB8\xAD/none/0/0", L.Key,
         TNoteStatus::nsNewerVersion, "unknown cipher: " + std::string(62, 'c') + Cut},
        {"cipher with a two-byte character ending at the cut",
         "HAW/2/" + std::string(62, 'c') + "\xC3\xA9\xC3\xA9/none/0/0", L.Key,
         TNoteStatus::nsNewerVersion, "unknown cipher: " + std::string(62, 'c') + "\xC3\xA9" + Cut},
        {"cipher with long blanks across the cut",
         "HAW/2/" + std::string(60, 'c') + std::string(Mega, ' ') + "d/none/0/0", L.Key,
         TNoteStatus::nsNewerVersion, "unknown cipher: " + std::string(60, 'c') + "    " + Cut},
        {"cipher with long blanks after it", "HAW/2/" + C64 + std::string(Mega, '\t') + "/none/0/0",
         L.Key, TNoteStatus::nsNewerVersion, "unknown cipher: " + C64},
        {"key derivation of a megabyte",
         "HAW/2/aes-256-gcm/" + std::string(Mega, 'k') + "/600000/256", L.Key,
         TNoteStatus::nsNewerVersion, "unknown key derivation: " + std::string(64, 'k') + Cut},
        {"version 1 key derivation of a megabyte", "HAW/1/" + std::string(Mega, 'k') + "/0/0",
         L.Key, TNoteStatus::nsNewerVersion,
         "unknown key derivation: " + std::string(64, 'k') + Cut},
        {"key-line name of a megabyte, lower-cased", L.Header,
         std::string(Mega, 'N') + "=AAAA " + L.Key, TNoteStatus::nsBadHeader,
         "unknown key " + std::string(64, 'n') + Cut},
        {"key-line name with control characters across the cut", L.Header,
         std::string(60, 'n') + std::string(Mega, '\x01') + "m=AAAA", TNoteStatus::nsBadHeader,
         "unknown key " + std::string(60, 'n') + std::string(4, '\x01') + Cut},
        {"a header of a million fields", L.Header + Repeat("/x", 1000000), L.Key,
         TNoteStatus::nsBadHeader, "version 2 header has 1000006 fields, expected 6"},
    };
    for (const TRow& Row : Rows) {
        TNoteLines C = L;
        C.Header = Row.Header;
        C.Key = Row.Key;
        const std::string Text = JoinNote(C);
        const TReading Whole = ReadWhole(Text);
        // The whole-text reader is held to the written expectation and the streaming reader to the
        // whole-text one, so both are tied to the row.
        EXPECT_EQ(Whole.Status, Row.Status) << Row.Name;
        EXPECT_EQ(Whole.Detail, Row.Detail) << Row.Name;
        // Even pieces of a megabyte do not take in the longest names at once, because the banner
        // and the beginning of the line come before them.
        for (const std::size_t Piece : {std::size_t{7}, std::size_t{4099}, Mega}) {
            SCOPED_TRACE(std::string(Row.Name) + ", pieces of " + std::to_string(Piece));
            EXPECT_EQ(ReadInPieces(Text, Piece), Whole);
        }
    }
}

// Header and key lines of every shape, most of them broken, each read in small pieces: the fields
// and pairs the reader keeps short or whole say what the whole line says.
TEST(NoteStream, HeadLinesOfEveryShapeReadAsAWholeText) {
    std::mt19937 Gen(20260402);
    // Returns a copy, so a header picked from the list can be changed without spoiling it for
    // later rounds. The list must not be empty.
    const auto Pick = [&Gen](const auto& From) { return From[Gen() % From.size()]; };
    const TNoteLines L = SplitNote(SealNote(Bytes(40, 7), "", 0, "aes-256-gcm"));
    // The salt is the 24 characters after "salt=", and the nonce runs to the end of the line
    // because its pair comes last.
    const std::string Salt = L.Key.substr(5, 24);
    const std::string Nonce = L.Key.substr(L.Key.find("nonce=") + 6);
    const std::vector<std::string> Separators = {" ", "\t", " \t ", "  "};
    // The empty string is listed twice so that fields without blanks around them come up more
    // often. Two of the entries hold control characters.
    const std::vector<std::string> Blanks = {"", "", " ", "\t", "  \t", "\x01", " \x1f "};
    // Pieces of fields: the words a header holds, numbers in every notation and at the edges of
    // what the fields take, and what breaks them.
    const std::vector<std::string> FieldParts = {"HAW",
                                                 "haw",
                                                 "HAX",
                                                 "2",
                                                 "1",
                                                 "3",
                                                 "0",
                                                 "00",
                                                 "000000000000000000",
                                                 "+",
                                                 "-",
                                                 "$",
                                                 "x",
                                                 "0x",
                                                 "0X",
                                                 "ff",
                                                 "FFFFFFFF",
                                                 "10000000",
                                                 "2147483647",
                                                 "2147483648",
                                                 "4294967295",
                                                 "99999999999",
                                                 "600000",
                                                 "256",
                                                 "512",
                                                 "aes-256-gcm",
                                                 "AES-256-GCM",
                                                 "chacha20-poly1305",
                                                 "aes-256-cbc-hmac",
                                                 "none",
                                                 "NONE",
                                                 "pbkdf2-sha256",
                                                 "x\x01y",
                                                 "*",
                                                 "é"};
    // Well-formed starting points for the rounds below. Version 1 has five fields and no cipher,
    // the others have six, and the last one has its first word in lower case.
    const std::vector<std::vector<std::string>> Headers = {
        {"HAW", "2", "aes-256-gcm", "none", "0", "0"},
        {"HAW", "1", "none", "0", "0"},
        {"HAW", "2", "chacha20-poly1305", "pbkdf2-sha256", "600000", "256"},
        {"haw", "3", "aes-256-gcm", "none", "0", "0"}};
    // Both known names occur in more than one spelling and with control characters at their edges.
    // The rest are unknown, empty or broken by a blank, which splits the pair in two.
    const std::vector<std::string> Names = {"salt", "SALT", "nonce", "Nonce",    "x",
                                            "",     "\x01", "sa lt", "salt\x02", "\x03nonce"};
    // Besides the good values there are ones with their padding missing or doubled, with leftover
    // bits, with control characters and with other lengths: twelve groups are 48 characters for 36
    // bytes. "AA\x01" is joined to "AA" at run time because the escape would otherwise go on
    // through the letters.
    const std::vector<std::string> Values = {Salt,
                                             Nonce,
                                             Salt.substr(0, 22),
                                             Nonce + "==",
                                             "QR==",
                                             "Q",
                                             "=",
                                             "A=A",
                                             "\x01" + Salt,
                                             Nonce + "\x01",
                                             std::string("AA\x01") + "AA",
                                             "*",
                                             "",
                                             Repeat("AAAA", 12),
                                             Repeat("AAAA", 11) + "AA"};
    for (int Round = 0; Round < 3000; ++Round) {
        TNoteLines C = L;
        // Even rounds spoil the header and odd ones the key line. The other line stays good, so an
        // error in the one is not hidden behind an error in the other.
        if (Round % 2 == 0) {
            std::vector<std::string> Fields = Pick(Headers);
            // A field is added in one round of four and the last one dropped in one of four,
            // independently. When both happen, the added field is the one that goes.
            if (Gen() % 4 == 0)
                Fields.push_back(Pick(FieldParts));
            if (Gen() % 4 == 0)
                Fields.pop_back();
            C.Header.clear();
            for (std::string& F : Fields) {
                // About a third of the fields are replaced by one to three parts run together,
                // where a part is a run of up to 29 zeros or a word from the list. This yields
                // things like "+0002" or "0xff" as well as nonsense.
                if (Gen() % 3 == 0) {
                    F.clear();
                    for (std::size_t P = 1 + Gen() % 3; P > 0; --P)
                        F += Gen() % 3 == 0 ? std::string(Gen() % 30, '0') : Pick(FieldParts);
                }
                // Blanks may stand on either side of a field, and one slash in eight is doubled,
                // which adds an empty field.
                C.Header += Pick(Blanks) + F + Pick(Blanks) + (Gen() % 8 == 0 ? "//" : "/");
            }
        } else {
            C.Key = Pick(Blanks);
            // Puts in up to four pairs, and in place of one in six just blanks, so separators also
            // follow one another with nothing between them.
            for (std::size_t P = Gen() % 5; P > 0; --P) {
                C.Key += Gen() % 6 == 0 ? Pick(Blanks) : Pick(Names) + "=" + Pick(Values);
                C.Key += Pick(Separators);
            }
            // Half of these rounds end with a good salt and nonce. A line without them is likely
            // to fail for want of one; with them, the odd pairs before, a name given twice among
            // them, decide the result.
            if (Gen() % 2 == 0)
                C.Key += "salt=" + Salt + " nonce=" + Nonce + Pick(Blanks);
        }
        const std::string Text = JoinNote(C);
        const TReading Whole = ReadWhole(Text);
        for (const std::size_t Piece : {1, 2, 7}) {
            // Shows the two lines in hexadecimal, joined by "|", since they may hold control
            // characters. With the round number it is enough to find the case again.
            SCOPED_TRACE("round " + std::to_string(Round) + ", pieces of " + std::to_string(Piece) +
                         ": " + test::ToHex(ToBytes(C.Header + "|" + C.Key)));
            ASSERT_EQ(ReadInPieces(Text, Piece), Whole);
        }
    }
}

} // namespace
} // namespace haw
