// The helpers the other test programs stand on: a fault here would let their checks pass or fail
// for the wrong reason.
#include "common/atomic_file.h"
#include "crypto/crypto.h"
#include "support/files.h"
#include "support/note_vector_file.h"
#include "support/public_vectors.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace haw::test {
namespace {

namespace fs = std::filesystem;

// ---- bytes ----

TEST(TestBytes, HexBothWays) {
    // Zero is an even length, so the loop has nothing to do and the result is empty rather than an
    // error.
    EXPECT_EQ(FromHex(""), Bytes{});
    EXPECT_EQ(FromHex("00ff7F80aB"), (Bytes{0x00, 0xFF, 0x7F, 0x80, 0xAB}));
    EXPECT_EQ(ToHex(Bytes{0x00, 0xFF, 0x7F, 0x80, 0xAB}), "00ff7f80ab");
    // All 256 byte values make the round trip, so each of the sixteen digits is used in both the
    // high and the low position.
    Bytes Every(256);
    for (std::size_t I = 0; I < Every.size(); ++I)
        Every[I] = static_cast<std::uint8_t>(I);
    EXPECT_EQ(FromHex(ToHex(Every)), Every);
    // "0" and "abc" stop at the length check. The rest have an even length and must be refused
    // digit by digit; "0g" and "g0" put the bad character in the low and in the high position.
    for (const char* Bad : {"0", "abc", "0g", "g0", " 0", "0x", "+1", "-1"})
        EXPECT_THROW((void)FromHex(Bad), std::invalid_argument) << Bad;
}

TEST(TestBytes, Sha256HexKnownAnswers) {
    // FIPS 180-2, appendix B.1, and the empty message.
    EXPECT_EQ(Sha256Hex(std::string_view("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(std::string_view()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The two overloads must agree, also on an empty Bytes, whose data pointer may be null.
    EXPECT_EQ(Sha256Hex(ToBytes("abc")), Sha256Hex(std::string_view("abc")));
    EXPECT_EQ(Sha256Hex(Bytes{}), Sha256Hex(std::string_view()));
}

TEST(TestBytes, PatternAndConcat) {
    EXPECT_EQ(Pattern(0, 9), Bytes{});
    // The sum wraps at 256: 0xFA + 7 is 0x101, which is stored as 0x01, and then come 0x08 and
    // 0x0F.
    EXPECT_EQ(Pattern(4, 0xFA), (Bytes{0xFA, 0x01, 0x08, 0x0F}));
    // 300 bytes run past the point where the index itself exceeds 255, so the neighbours are
    // compared across that wrap too.
    const Bytes Long = Pattern(300, 0);
    for (std::size_t I = 1; I < Long.size(); ++I)
        EXPECT_NE(Long[I], Long[I - 1]) << I;
    EXPECT_EQ(Concat({1, 2}, {3}), (Bytes{1, 2, 3}));
    EXPECT_EQ(Concat({}, {}), Bytes{});
}

// ---- files ----

TEST(TempFolder, IsFreshPrivateAndGoesWithItsContents) {
    // Declared outside the block so that the path outlives the folder and can be looked up once
    // the destructor has run.
    fs::path Kept;
    {
        const TTempFolder A;
        const TTempFolder B;
        Kept = A.Path();
        EXPECT_NE(A.Path(), B.Path());
        ASSERT_TRUE(fs::is_directory(A.Path()));
        // The mask leaves out the set-id and sticky bits, so only the nine access bits are
        // compared: everything for the owner, nothing for group or others.
        EXPECT_EQ((fs::status(A.Path()).permissions() & fs::perms::all), fs::perms::owner_all);
        EXPECT_TRUE(A.Entries().empty());
        // The explicit length of 11 keeps the embedded NUL; built from the bare literal, the
        // string would end after "two". The CR LF shows that neither writing nor reading
        // translates line ends.
        const std::string Path = A.Write("b.txt", std::string("two\0lines\r\n", 11));
        EXPECT_EQ(Path, A.File("b.txt"));
        EXPECT_EQ(ReadWholeFile(Path), std::string("two\0lines\r\n", 11));
        (void)A.Write("a.txt", "");
        fs::create_directories(A.Path() / "sub" / "deeper");
        (void)A.Write("sub/deeper/c", "x");
        // Entries lists the top level only and in sorted order: b.txt was written before a.txt,
        // and the file below sub does not appear.
        EXPECT_EQ(A.Entries(), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
    }
    EXPECT_FALSE(fs::exists(Kept));
}

TEST(TempFolder, WholeFileHelpers) {
    const TTempFolder Folder;
    const std::string Path = Folder.File("f");
    WriteWholeFile(Path, "first, longer");
    // The second text is shorter than the first, so a write that failed to truncate would leave
    // the tail of "first, longer" behind.
    WriteWholeFile(Path, "second");
    EXPECT_EQ(ReadWholeFile(Path), "second");
    // A missing file reads as an empty string, so a caller that must tell missing from empty has
    // to check for existence itself.
    EXPECT_EQ(ReadWholeFile(Folder.File("missing")), "");
    EXPECT_THROW(WriteWholeFile(Folder.File("no/such/folder"), "x"), std::runtime_error);
}

// ---- seams ----

TEST(SeamGuards, RandomSourceIsRealAgainAfterTheGuard) {
    {
        const TRandomSourceGuard Guard([](int Count) { return Bytes(std::size_t(Count), 0x5A); });
        EXPECT_EQ(RandomBytes(32), Bytes(32, 0x5A));
    }
    // Genuine random output could equal this filler only with a chance of 1 in 2^256, so a match
    // means that the replaced source is still in place.
    EXPECT_NE(RandomBytes(32), Bytes(32, 0x5A));
}

TEST(SeamGuards, ScriptedRandomGivesTheScriptThenFreshBytes) {
    {
        // The requests below ask for exactly the length of each scripted entry, in the order
        // given; once both are used up, the third request must be met with fresh bytes.
        TScriptedRandom Random{Bytes{1, 2}, Bytes{3}};
        EXPECT_EQ(RandomBytes(2), (Bytes{1, 2}));
        EXPECT_EQ(RandomBytes(1), Bytes{3});
        const Bytes After = RandomBytes(16);
        EXPECT_EQ(After.size(), 16u);
        EXPECT_NE(After, Bytes(16, 0));
        // Calls counts the answer given after the script ran out as well: two scripted and one
        // fresh make three.
        EXPECT_EQ(Random.Calls(), 3);
        EXPECT_TRUE(RandomBytes(0).empty());
        EXPECT_EQ(Random.Calls(), 3) << "RandomBytes(0) asks no source";
    }
    EXPECT_NE(RandomBytes(16), Bytes(16, 0)) << "the real source is back";
}

TEST(SeamGuards, ProviderLookupAndMissingProvider) {
    {
        const TProviderLookupGuard Guard([](std::string_view) { return false; });
        EXPECT_FALSE(ProviderAvailable("AES"));
        EXPECT_FALSE(ProviderAvailable("CHACHA20_POLY1305"));
    }
    // This would fail if an answer given under the guard were remembered after it, or if the guard
    // did not put the real lookup back.
    EXPECT_TRUE(ProviderAvailable("AES"));
    {
        const TMissingProvider Missing("CHACHA20_POLY1305");
        EXPECT_TRUE(ProviderAvailable("AES"));
        EXPECT_FALSE(ProviderAvailable("CHACHA20_POLY1305"));
    }
    EXPECT_TRUE(ProviderAvailable("CHACHA20_POLY1305"));
}

TEST(SeamGuards, FileFaultIsGoneAfterTheGuard) {
    const TTempFolder Folder;
    const std::string Path = Folder.File("f");
    {
        // The hook is asked about a step and returns an errno value, with 0 letting the step go
        // ahead. Only the write step fails here, as on a full disk.
        const TFileFaultGuard Guard(
            [](TFileStep Step) { return Step == TFileStep::fsWrite ? ENOSPC : 0; });
        EXPECT_THROW(WriteFileAtomically(Path, std::string_view("x")), EHawFileError);
    }
    // The same call on the same path must now succeed, so neither the fault nor anything left by
    // the failed attempt may stand in its way.
    WriteFileAtomically(Path, std::string_view("x"));
    EXPECT_EQ(ReadWholeFile(Path), "x");
}

// ---- public vectors ----

TEST(PublicVectors, MissingFolderFailsOnlyWhereCiIsSet) {
    // A null pointer is what getenv returns for an unset variable; an empty value counts as unset
    // too.
    EXPECT_EQ(MissingVectorsOutcome(nullptr), TMissingVectors::mvSkip);
    EXPECT_EQ(MissingVectorsOutcome(""), TMissingVectors::mvSkip);
    // The value is not interpreted: "false" and "0" are non-empty, so they count as set just like
    // "true".
    for (const char* Ci : {"1", "true", "yes", "false", "0"})
        EXPECT_EQ(MissingVectorsOutcome(Ci), TMissingVectors::mvFail) << Ci;
}

// LoadVectorsFrom with what it reports caught, instead of skipping or failing this test.
std::optional<TJson> LoadRecorded(const fs::path& Folder, const std::string& Relative,
                                  const char* Ci, testing::TestPartResultArray& Results) {
    // While Reporter lives, results reported on this thread are appended to Results instead of
    // reaching the running test. Its destructor puts the former reporter back on return, so the
    // callers' own EXPECT lines are reported normally.
    const testing::ScopedFakeTestPartResultReporter Reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &Results);
    return LoadVectorsFrom(Folder, Relative, Ci);
}

bool Mentions(const testing::TestPartResult& Result, const std::string& Part) {
    return std::string(Result.message()).find(Part) != std::string::npos;
}

TEST(PublicVectors, MissingFolderSkipsOrFailsWithTheReason) {
    const TTempFolder Folder;
    // The path lies inside a fresh folder and is never created, so it is certain to be missing.
    const fs::path Missing = Folder.Path() / "vectors";
    const std::string File = "rfc/rfc4231_hmac_sha256.json";

    testing::TestPartResultArray Skipped;
    EXPECT_FALSE(LoadRecorded(Missing, File, nullptr, Skipped));
    // This has to be an ASSERT, because GetTestPartResult aborts the whole program when the index
    // is out of range.
    ASSERT_EQ(Skipped.size(), 1);
    EXPECT_TRUE(Skipped.GetTestPartResult(0).skipped());
    EXPECT_TRUE(Mentions(Skipped.GetTestPartResult(0), Missing.string()));
    EXPECT_TRUE(Mentions(Skipped.GetTestPartResult(0), "HAW_VECTORS_DIR"));

    testing::TestPartResultArray Failed;
    EXPECT_FALSE(LoadRecorded(Missing, File, "true", Failed));
    ASSERT_EQ(Failed.size(), 1);
    EXPECT_TRUE(Failed.GetTestPartResult(0).nonfatally_failed());
    EXPECT_TRUE(Mentions(Failed.GetTestPartResult(0), Missing.string()));
    EXPECT_TRUE(Mentions(Failed.GetTestPartResult(0), "CI=true"));
}

TEST(PublicVectors, FileMissingFromAPresentFolderFailsEverywhere) {
    const TTempFolder Folder;
    // The cast gives both list elements the type const char*; a bare nullptr next to a string
    // literal would not deduce to one type.
    for (const char* Ci : {static_cast<const char*>(nullptr), "1"}) {
        testing::TestPartResultArray Results;
        EXPECT_FALSE(LoadRecorded(Folder.Path(), "rfc/absent.json", Ci, Results));
        ASSERT_EQ(Results.size(), 1);
        // With the folder present, an absent file is a failure even when Ci is null, unlike an
        // absent folder, which is then skipped.
        EXPECT_TRUE(Results.GetTestPartResult(0).nonfatally_failed());
        EXPECT_TRUE(Mentions(Results.GetTestPartResult(0), "absent.json"));
    }
}

TEST(PublicVectors, PresentFileIsParsedWithoutAnyReport) {
    const TTempFolder Folder;
    fs::create_directory(Folder.Path() / "rfc");
    (void)Folder.Write("rfc/one.json", R"({"tests": [{"tc": 1, "key": "0aFF"}]})");
    for (const char* Ci : {static_cast<const char*>(nullptr), "1"}) {
        testing::TestPartResultArray Results;
        const auto Doc = LoadRecorded(Folder.Path(), "rfc/one.json", Ci, Results);
        EXPECT_EQ(Results.size(), 0);
        ASSERT_TRUE(Doc);
        const auto& Tests = JsonItems(*Doc, "tests");
        ASSERT_EQ(Tests.size(), 1u);
        EXPECT_EQ(JsonInt(Tests[0], "tc"), 1);
        EXPECT_EQ(JsonHex(Tests[0], "key"), (Bytes{0x0A, 0xFF}));
    }
    (void)Folder.Write("rfc/bad.json", "{\"tests\": [");
    // Cut-off JSON comes out as an exception rather than as a reported result, so the loader is
    // called directly, without the recorder.
    EXPECT_THROW((void)LoadVectorsFrom(Folder.Path(), "rfc/bad.json", nullptr), std::runtime_error);
}

TEST(PublicVectors, ReadsWhatTheVectorFilesUse) {
    const TJson Doc = ParseJson(
        R"({"a": [1, -2, 3.5e1], "s": "q\"\\\/\n\u00e9\ud83d\ude00", "t": true, "f": false, "n": null, "o": {}})");
    const auto& A = JsonItems(Doc, "a");
    ASSERT_EQ(A.size(), 3u);
    EXPECT_EQ(JsonInt(A[1]), -2);
    // 3.5e1 is written as a fraction but its value is 35, so it is accepted; what counts is the
    // value, not the spelling.
    EXPECT_EQ(JsonInt(A[2]), 35);
    EXPECT_EQ(JsonText(Doc, "s"), "q\"\\/\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_TRUE(Doc.at("t").get<bool>());
    EXPECT_FALSE(Doc.at("f").get<bool>());
    EXPECT_TRUE(Doc.at("n").is_null());
    EXPECT_FALSE(Doc.at("o").contains("x"));
    // In order: empty input, an unclosed object, a trailing comma, a missing colon, an unclosed
    // string, a cut-off literal, text after the end of the value, and an unknown escape.
    for (const char* Bad : {"", "{", "[1,]", "{\"a\" 1}", "\"open", "tru", "[1] 2", "\"\\x\""})
        EXPECT_THROW((void)ParseJson(Bad), TJson::parse_error) << Bad;
}

TEST(PublicVectors, MembersOfTheWrongShapeNameThemselves) {
    const TJson Doc = ParseJson(R"({"n": 1.5, "s": "x", "a": [], "h": "0"})");
    // True only if Fn throws a std::runtime_error whose message contains Part. No exception gives
    // false, and an exception of another type escapes and fails the test.
    const auto Raises = [](auto Fn, const std::string& Part) {
        try {
            Fn();
        } catch (const std::runtime_error& E) {
            return std::string(E.what()).find(Part) != std::string::npos;
        }
        return false;
    };
    EXPECT_TRUE(Raises([&] { (void)JsonInt(Doc, "n"); }, "not a whole number: 1.5"));
    EXPECT_TRUE(Raises([&] { (void)JsonInt(Doc, "s"); }, "member s is not a number"));
    EXPECT_TRUE(Raises([&] { (void)JsonText(Doc, "a"); }, "member a is not a string"));
    EXPECT_TRUE(Raises([&] { (void)JsonItems(Doc, "s"); }, "member s is not an array"));
    EXPECT_TRUE(Raises([&] { (void)JsonText(Doc, "missing"); }, "no member missing"));
    EXPECT_TRUE(Raises([&] { (void)JsonText(Doc.at("a"), "x"); }, "not an object, looking for x"));
    // Checked apart from Raises because std::invalid_argument does not derive from
    // std::runtime_error. The member is a proper string; it is the odd number of hex digits that
    // is refused.
    EXPECT_THROW((void)JsonHex(Doc, "h"), std::invalid_argument);
}

// ---- note vectors ----

TEST(NoteVectorFiles, LoadsEveryFileSortedWithItsFields) {
    const std::vector<TNoteVector> All = LoadNoteVectors();
    // Checked before anything else, as an empty list would let the loop pass without a single
    // check and make front() below undefined.
    ASSERT_GE(All.size(), 50u) << NoteVectorsFolder();
    EXPECT_TRUE(std::is_sorted(All.begin(), All.end(),
                               [](const auto& A, const auto& B) { return A.Name < B.Name; }));
    for (const TNoteVector& V : All) {
        EXPECT_FALSE(V.Name.ends_with(".note")) << V.Name;
        EXPECT_TRUE(NoteStatusByName(V.Field("expect")).has_value()) << V.Name;
    }
    EXPECT_FALSE(NoteStatusByName("nsUnknown").has_value());
    EXPECT_FALSE(All.front().Has("no such key"));
    // An absent key reads as an empty string, so Has is the way to tell it from a field that is
    // present but empty.
    EXPECT_EQ(All.front().Field("no such key"), "");
}

TEST(NoteVectorFiles, SplitsHeaderFromTheExactNote) {
    std::map<std::string, std::string> Fields;
    std::string Note;
    // The first empty line ends the header, whether lines end in CR LF or LF. One space after the
    // colon is dropped and the others stay, so "phrase:  two  " yields " two  ". The note keeps
    // its line ends and its own blank line.
    SplitNoteVector("x", "expect: nsOk\r\nphrase:  two  \n\r\nline 1\r\n\r\nline 3", Fields, Note);
    EXPECT_EQ(Fields,
              (std::map<std::string, std::string>{{"expect", "nsOk"}, {"phrase", " two  "}}));
    EXPECT_EQ(Note, "line 1\r\n\r\nline 3");
    // Here no empty line ends the header; in the next case a header line has no colon.
    EXPECT_THROW(SplitNoteVector("x", "expect: nsOk\nnote", Fields, Note), std::runtime_error);
    EXPECT_THROW(SplitNoteVector("x", "no colon\n\nnote", Fields, Note), std::runtime_error);
}

TEST(NoteVectorFiles, UnescapesThePlainField) {
    EXPECT_EQ(UnescapePlain(""), "");
    // \r and \n become control characters and a doubled backslash becomes one. Any other escaped
    // character stands for itself, so \t gives a plain t, not a tab.
    EXPECT_EQ(UnescapePlain(R"(a\r\nb\\c\td)"), "a\r\nb\\ctd");
    EXPECT_EQ(UnescapePlain("trailing\\"), "trailing\\");
}

TEST(NoteVectorFiles, StatusMessagesTableNamesEveryRefusalOnce) {
    const std::map<TNoteStatus, std::string> Table = LoadStatusMessages();
    EXPECT_EQ(Table.size(), 6u);
    for (const auto& [Status, Message] : Table) {
        EXPECT_NE(Status, TNoteStatus::nsOk);
        EXPECT_FALSE(Message.empty()) << static_cast<int>(Status);
    }

    // Comment and blank lines are skipped, a tab separates name from message, and the CR is
    // dropped while inner double spaces stay. The parser accepts an empty message; it is the loop
    // above that demands text in the real table.
    EXPECT_EQ(ParseStatusMessages("# note\n\nnsDamaged\tBroken.  Really.\r\nnsBadHeader\t\n"),
              (std::map<TNoteStatus, std::string>{{TNoteStatus::nsDamaged, "Broken.  Really."},
                                                  {TNoteStatus::nsBadHeader, ""}}));
    // In order: a space in place of the tab, a status that is no refusal, an unknown name, and the
    // same status twice.
    const char* const Malformed[] = {"nsDamaged Broken.", "nsOk\tFine.", "nsUnknown\tWhat?",
                                     "nsDamaged\tOne.\nnsDamaged\tTwo."};
    for (const char* Text : Malformed)
        EXPECT_THROW((void)ParseStatusMessages(Text), std::runtime_error) << Text;
}

TEST(NoteVectorFiles, WrittenIterationsComeFromTheExamples) {
    const std::int32_t Count = WrittenIterations();
    EXPECT_GE(Count, MinIterations);
    EXPECT_LE(Count, MaxIterations);
    // Without this flag the test would pass unnoticed if no vector were called doc-gcm, since the
    // check inside the loop would then never run.
    bool Seen = false;
    for (const TNoteVector& V : LoadNoteVectors())
        if (V.Name == "doc-gcm") {
            Seen = true;
            // The slashes on both sides make the whole number match; without the last one, 1000
            // would also be found in 10000.
            EXPECT_NE(V.Note.find("/pbkdf2-sha256/" + std::to_string(Count) + "/"),
                      std::string::npos);
        }
    EXPECT_TRUE(Seen);
}

} // namespace
} // namespace haw::test
