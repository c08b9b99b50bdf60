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
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace haw {
namespace {

struct TOutcome {
    bool Opened = false;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    Bytes Plain;
};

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
    TNoteStreamReader Reader([&](char* Buffer, std::size_t Size) {
        const std::size_t N = std::min({Size, Piece, Text.size() - At});
        std::copy_n(Text.data() + At, N, Buffer);
        At += N;
        return N;
    });
    TOutcome O;
    THawEnvelope Envelope;
    if (!Reader.ReadHead(Envelope)) {
        EXPECT_FALSE(Reader.ReadBody({}, O.Status, O.Detail));
        EXPECT_EQ(At, Text.size()) << "the rest of the text is read";
        return O;
    }
    TNoteStreamOpener Opener(Envelope, Phrase);
    Bytes Plain;
    const bool Read = Reader.ReadBody(
        [&](std::span<const std::uint8_t> Sealed) {
            const std::size_t Old = Plain.size();
            Plain.resize(Old + Sealed.size() + TNoteStreamOpener::MaxAddExtra);
            Plain.resize(Old + Opener.Add(Sealed, Plain.data() + Old));
        },
        O.Status, O.Detail);
    EXPECT_EQ(At, Text.size()) << "the rest of the text is read";
    if (!Read)
        return O;
    const std::size_t Old = Plain.size();
    Plain.resize(Old + TNoteStreamOpener::MaxFinishBytes);
    std::size_t Last = 0;
    O.Opened = Opener.Finish(Plain.data() + Old, Last, O.Status, O.Detail);
    Plain.resize(Old + Last);
    if (O.Opened)
        O.Plain = std::move(Plain);
    return O;
}

struct TReading {
    bool Read = false;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    std::string Header;
    Bytes Salt;
    Bytes Nonce;
    Bytes Sealed;
};

bool operator==(const TReading& A, const TReading& B) {
    return A.Read == B.Read && A.Status == B.Status && A.Detail == B.Detail &&
           A.Header == B.Header && A.Salt == B.Salt && A.Nonce == B.Nonce && A.Sealed == B.Sealed;
}

void PrintTo(const TReading& R, std::ostream* Os) {
    *Os << (R.Read ? "read" : "refused") << " status " << static_cast<int>(R.Status) << " \""
        << R.Detail << "\" " << R.Header << ", " << R.Sealed.size() << " sealed bytes";
}

TReading ReadWhole(std::string_view Text) {
    TReading R;
    std::string Storage;
    THawEnvelope Envelope;
    R.Read = ReadNote(ExtractNote(Text, Storage), Envelope, R.Status, R.Detail);
    if (R.Read)
        R = {true,          R.Status,       R.Detail,       Envelope.Header,
             Envelope.Salt, Envelope.Nonce, Envelope.Sealed};
    return R;
}

TReading ReadInPieces(std::string_view Text, std::size_t Piece) {
    std::size_t At = 0;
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
    R.Read = Reader.ReadBody(
        [&](std::span<const std::uint8_t> S) {
            R.Sealed.insert(R.Sealed.end(), S.begin(), S.end());
        },
        R.Status, R.Detail);
    EXPECT_EQ(At, Text.size()) << "the rest of the text is read";
    EXPECT_TRUE(Head || !R.Read) << "a note read whole had a good head";
    if (!R.Read)
        R.Sealed.clear();
    else
        R = {true, R.Status, R.Detail, Envelope.Header, Envelope.Salt, Envelope.Nonce, R.Sealed};
    return R;
}

constexpr std::size_t Pieces[] = {1, 2, 3, 7, 64, 65, 66, 67, 1000, 1u << 20};

void ExpectSameReading(std::string_view Text, const std::string& What) {
    const TReading Whole = ReadWhole(Text);
    for (const std::size_t Piece : Pieces) {
        SCOPED_TRACE(What + ", pieces of " + std::to_string(Piece));
        EXPECT_EQ(ReadInPieces(Text, Piece), Whole);
        EXPECT_EQ(ReadInPieces("\xEF\xBB\xBF" + std::string(Text), Piece), Whole)
            << "with a byte-order mark";
    }
}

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
    return std::string(Marker) + Replace(Note, "\r\n", "\r\n" + std::string(Marker));
}

TEST(NoteStream, EveryVectorReadsAndOpensAsAWholeText) {
    const auto All = test::LoadNoteVectors();
    ASSERT_GE(All.size(), 50u);
    for (const auto& V : All) {
        SCOPED_TRACE(V.Name);
        std::optional<test::TMissingProvider> Missing;
        if (!V.Field("unavailable").empty())
            Missing.emplace(V.Field("unavailable"));
        // Key derivations are slow: the note is opened once, and read in every way.
        EXPECT_EQ(OpenInPieces(V.Note, V.Field("phrase"), 66),
                  OpenWhole(V.Note, V.Field("phrase")));
        ExpectSameReading(V.Note, "as it stands");
        ExpectSameReading(Quoted(V.Note, "> "), "quoted");
        ExpectSameReading(Quoted(V.Note, " >> "), "quoted twice");
        ExpectSameReading("Hi,\r\n\r\n" + V.Note + "\r\nBye\r\n", "surrounded");
        ExpectSameReading(Replace(V.Note, "\r\n", "\n"), "LF");
        ExpectSameReading(Replace(V.Note, "\r\n", "\r"), "CR");
    }
}

// Scrambled notes need no key derivation, so thousands of damaged ones cost little.
TEST(NoteStream, DamagedScrambledNotesOfEveryCipher) {
    std::mt19937 Gen(20261216);
    const std::string Alphabet = "A=/+\r\n \t>*x";
    for (const std::string& Cipher : CipherIds()) {
        Bytes Plain(300);
        for (auto& B : Plain)
            B = static_cast<std::uint8_t>(Gen());
        const std::string Note = SealNote(Plain, "", 0, Cipher);
        for (int Round = 0; Round < 400; ++Round) {
            std::string Text = Note;
            const int Changes = 1 + static_cast<int>(Gen() % 3);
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
                    Text.erase(At, 1 + Gen() % 80);
                    break;
                default: // the text cut short
                    Text.resize(At);
                    break;
                }
            }
            const TOutcome Whole = OpenWhole(Text, "");
            for (const std::size_t Piece : {std::size_t{1}, std::size_t{5}, std::size_t{66}}) {
                SCOPED_TRACE(Cipher + " round " + std::to_string(Round) + ", pieces of " +
                             std::to_string(Piece));
                ASSERT_EQ(OpenInPieces(Text, "", Piece), Whole) << test::ToHex(ToBytes(Text));
            }
        }
    }
}

TEST(NoteStream, LargeNotesOpenAsWholeOnesDo) {
    Bytes Plain(3 * 1024 * 1024 + 17);
    std::mt19937 Gen(7);
    for (auto& B : Plain)
        B = static_cast<std::uint8_t>(Gen());
    for (const std::string& Cipher : CipherIds()) {
        SCOPED_TRACE(Cipher);
        const std::string Note = SealNote(Plain, "", 0, Cipher);
        const TOutcome Pieces = OpenInPieces(Note, "", 100000);
        ASSERT_TRUE(Pieces.Opened) << Pieces.Detail;
        EXPECT_EQ(Pieces.Plain, Plain);
        // The tag's last character changed: nothing opens.
        std::string Altered = Note;
        const std::size_t Last = Altered.rfind("\r\n", Altered.size() - 3) - 2;
        Altered[Last] = Altered[Last] == 'A' ? 'B' : 'A';
        EXPECT_EQ(OpenInPieces(Altered, "", 100000), OpenWhole(Altered, ""));
        EXPECT_FALSE(OpenWhole(Altered, "").Opened);
    }
}

} // namespace
} // namespace haw
