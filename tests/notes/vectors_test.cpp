// Runs every note vector in the vectors folder, and checks that the example notes of
// docs/note-format.md are among them.
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "support/files.h"
#include "support/note_vector_file.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace haw {
namespace {

using test::TNoteVector;

std::optional<TTextKind> KindByName(const std::string& Name) {
    if (Name == "tkPlain")
        return TTextKind::tkPlain;
    if (Name == "tkEncrypted")
        return TTextKind::tkEncrypted;
    if (Name == "tkScrambled")
        return TTextKind::tkScrambled;
    return std::nullopt;
}

Bytes Unescape(const std::string& Text) {
    return ToBytes(test::UnescapePlain(Text));
}

void CheckVector(const TNoteVector& V) {
    const auto Expected = test::NoteStatusByName(V.Field("expect"));
    ASSERT_TRUE(Expected.has_value()) << "unknown expect: " << V.Field("expect");
    const std::string Phrase = V.Field("phrase");
    std::optional<test::TMissingProvider> Missing;
    if (!V.Field("unavailable").empty())
        Missing.emplace(V.Field("unavailable"));

    if (V.Field("stage") == "read") {
        THawEnvelope Envelope;
        TNoteStatus Status;
        std::string Detail;
        EXPECT_EQ(ReadNote(V.Note, Envelope, Status, Detail), *Expected == TNoteStatus::nsOk);
        EXPECT_EQ(Status, *Expected);
        EXPECT_EQ(Detail, V.Field("detail"));
    } else {
        ASSERT_EQ(V.Field("stage"), "");
        Bytes Plain;
        TNoteStatus Status;
        std::string Detail;
        EXPECT_EQ(OpenNote(V.Note, Phrase, Plain, Status, Detail), *Expected == TNoteStatus::nsOk);
        EXPECT_EQ(Status, *Expected);
        EXPECT_EQ(Detail, V.Field("detail"));
        if (*Expected == TNoteStatus::nsOk) {
            ASSERT_FALSE(V.Field("sha256").empty()) << "an opening vector needs sha256:";
            EXPECT_EQ(test::Sha256Hex(Plain), V.Field("sha256"));
        } else {
            EXPECT_TRUE(Plain.empty());
        }
    }

    if (!V.Field("kind").empty()) {
        const auto Kind = KindByName(V.Field("kind"));
        ASSERT_TRUE(Kind.has_value()) << "unknown kind: " << V.Field("kind");
        EXPECT_EQ(ClassifyText(V.Note), *Kind);
    }

    // With the salt and nonce it was sealed with, sealing the plaintext again gives the very
    // same note: the writer has not drifted from the notes already out there.
    if (!V.Field("salt").empty()) {
        const Bytes Plain = Unescape(V.Field("plain"));
        EXPECT_EQ(test::Sha256Hex(Plain), V.Field("sha256"));
        THawEnvelope Envelope;
        TNoteStatus Status;
        std::string Detail;
        ASSERT_TRUE(ReadNote(V.Note, Envelope, Status, Detail)) << Detail;
        test::TScriptedRandom Random{test::FromHex(V.Field("salt")),
                                     test::FromHex(V.Field("nonce"))};
        EXPECT_EQ(SealNote(Plain, Phrase, Envelope.Iterations, Envelope.Cipher), V.Note);
        EXPECT_EQ(Random.Calls(), 2);
    }
}

TEST(NoteVectors, EveryFileInTheFolder) {
    const std::vector<TNoteVector> All = test::LoadNoteVectors();
    ASSERT_GE(All.size(), 50u) << "vectors folder: " << test::NoteVectorsFolder();
    std::set<TNoteStatus> Seen;
    for (const TNoteVector& V : All) {
        SCOPED_TRACE(V.Name + " (" + V.Field("comment") + ")");
        CheckVector(V);
        if (const auto S = test::NoteStatusByName(V.Field("expect")))
            Seen.insert(*S);
    }
    EXPECT_EQ(Seen.size(), 7u) << "every status should have a vector";
}

TEST(NoteVectors, DocumentedExamplesAreVectors) {
    const std::string Doc = test::ReadWholeFile(HAW_NOTE_FORMAT_DOC);
    ASSERT_FALSE(Doc.empty()) << HAW_NOTE_FORMAT_DOC;
    const std::vector<TNoteVector> All = test::LoadNoteVectors();

    // Each example is the run of lines from a canonical START banner to the next END banner.
    std::vector<std::string> Examples;
    std::optional<std::string> Current;
    for (const std::string_view Line : SplitLines(Doc)) {
        if (Line == StartBanner())
            Current = std::string();
        if (Current)
            *Current += std::string(Line) + "\r\n";
        if (Current && Line == EndBanner()) {
            Examples.push_back(*Current);
            Current.reset();
        }
    }

    std::set<std::string> Ciphers;
    for (const std::string& Example : Examples) {
        const auto It = std::find_if(All.begin(), All.end(),
                                     [&](const TNoteVector& V) { return V.Note == Example; });
        ASSERT_NE(It, All.end()) << "no vector holds the documented note:\n" << Example;
        EXPECT_EQ(It->Field("expect"), "nsOk") << It->Name;
        // The document states the phrase and the plaintext the reader needs to check it.
        EXPECT_NE(Doc.find(It->Field("phrase")), std::string::npos) << It->Name;
        EXPECT_NE(Doc.find(ToString(Unescape(It->Field("plain")))), std::string::npos) << It->Name;
        THawEnvelope Envelope;
        TNoteStatus Status;
        std::string Detail;
        ASSERT_TRUE(ReadNote(Example, Envelope, Status, Detail));
        Ciphers.insert(Envelope.Cipher);
    }
    EXPECT_EQ(Ciphers.size(), CipherIds().size()) << "one example per cipher";
}

} // namespace
} // namespace haw
