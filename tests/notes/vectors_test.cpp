// Runs every note vector in the vectors folder, and checks that the example notes of
// docs/note-format.md are among them.
#include "../support/note_vector_file.h"
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace haw {
namespace {

namespace fs = std::filesystem;

struct TVector {
    std::string Name;
    std::map<std::string, std::string> Keys;
    std::string Note; // exact bytes after the first blank line
    std::string Get(const std::string& Key) const {
        const auto It = Keys.find(Key);
        return It == Keys.end() ? std::string() : It->second;
    }
};

std::string ReadFile(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream S;
    S << In.rdbuf();
    return S.str();
}

TVector LoadVector(const fs::path& Path) {
    static const std::set<std::string> Known = {"comment", "expect",      "detail", "phrase",
                                                "stage",   "unavailable", "kind",   "sha256",
                                                "plain",   "salt",        "nonce"};
    TVector V;
    V.Name = Path.filename().string();
    haw::test::SplitNoteVector(V.Name, ReadFile(Path), V.Keys, V.Note);
    for (const auto& [Key, Value] : V.Keys)
        if (!Known.count(Key))
            throw std::runtime_error(V.Name + ": bad key line: " + Key + ": " + Value);
    return V;
}

std::vector<TVector> LoadAll() {
    std::vector<fs::path> Paths;
    for (const auto& Entry : fs::directory_iterator(HAW_NOTE_VECTORS_DIR))
        if (Entry.path().extension() == ".note")
            Paths.push_back(Entry.path());
    std::sort(Paths.begin(), Paths.end());
    std::vector<TVector> All;
    for (const auto& P : Paths)
        All.push_back(LoadVector(P));
    return All;
}

std::optional<TTextKind> KindByName(const std::string& Name) {
    if (Name == "tkPlain")
        return TTextKind::tkPlain;
    if (Name == "tkEncrypted")
        return TTextKind::tkEncrypted;
    if (Name == "tkScrambled")
        return TTextKind::tkScrambled;
    return std::nullopt;
}

// "plain:" holds the plaintext on one line with \r, \n and \\ escaped.
Bytes Unescape(const std::string& S) {
    std::string R;
    for (std::size_t I = 0; I < S.size(); ++I) {
        if (S[I] != '\\' || I + 1 == S.size()) {
            R += S[I];
            continue;
        }
        const char E = S[++I];
        R += E == 'r' ? '\r' : E == 'n' ? '\n' : E;
    }
    return ToBytes(R);
}

void CheckVector(const TVector& V) {
    const auto Expected = haw::test::NoteStatusByName(V.Get("expect"));
    ASSERT_TRUE(Expected.has_value()) << "unknown expect: " << V.Get("expect");
    const std::string Phrase = V.Get("phrase");
    std::optional<test::TMissingProvider> Missing;
    if (!V.Get("unavailable").empty())
        Missing.emplace(V.Get("unavailable"));

    if (V.Get("stage") == "read") {
        THawEnvelope Envelope;
        TNoteStatus Status;
        std::string Detail;
        EXPECT_EQ(ReadNote(V.Note, Envelope, Status, Detail), *Expected == TNoteStatus::nsOk);
        EXPECT_EQ(Status, *Expected);
        EXPECT_EQ(Detail, V.Get("detail"));
    } else {
        ASSERT_EQ(V.Get("stage"), "");
        Bytes Plain;
        TNoteStatus Status;
        std::string Detail;
        EXPECT_EQ(OpenNote(V.Note, Phrase, Plain, Status, Detail), *Expected == TNoteStatus::nsOk);
        EXPECT_EQ(Status, *Expected);
        EXPECT_EQ(Detail, V.Get("detail"));
        if (*Expected == TNoteStatus::nsOk) {
            ASSERT_FALSE(V.Get("sha256").empty()) << "an opening vector needs sha256:";
            EXPECT_EQ(test::Sha256Hex(Plain), V.Get("sha256"));
        } else {
            EXPECT_TRUE(Plain.empty());
        }
    }

    if (!V.Get("kind").empty()) {
        const auto Kind = KindByName(V.Get("kind"));
        ASSERT_TRUE(Kind.has_value()) << "unknown kind: " << V.Get("kind");
        EXPECT_EQ(ClassifyText(V.Note), *Kind);
    }

    // With the salt and nonce it was sealed with, sealing the plaintext again gives the very
    // same note: the writer has not drifted from the notes already out there.
    if (!V.Get("salt").empty()) {
        const Bytes Plain = Unescape(V.Get("plain"));
        EXPECT_EQ(test::Sha256Hex(Plain), V.Get("sha256"));
        THawEnvelope Envelope;
        TNoteStatus Status;
        std::string Detail;
        ASSERT_TRUE(ReadNote(V.Note, Envelope, Status, Detail)) << Detail;
        test::TScriptedRandom Random{test::FromHex(V.Get("salt")), test::FromHex(V.Get("nonce"))};
        EXPECT_EQ(SealNote(Plain, Phrase, Envelope.Iterations, Envelope.Cipher), V.Note);
        EXPECT_EQ(Random.Calls(), 2);
    }
}

TEST(NoteVectors, EveryFileInTheFolder) {
    const std::vector<TVector> All = LoadAll();
    ASSERT_GE(All.size(), 50u) << "vectors folder: " << HAW_NOTE_VECTORS_DIR;
    std::set<TNoteStatus> Seen;
    for (const TVector& V : All) {
        SCOPED_TRACE(V.Name + " (" + V.Get("comment") + ")");
        CheckVector(V);
        if (const auto S = haw::test::NoteStatusByName(V.Get("expect")))
            Seen.insert(*S);
    }
    EXPECT_EQ(Seen.size(), 7u) << "every status should have a vector";
}

TEST(NoteVectors, DocumentedExamplesAreVectors) {
    const std::string Doc = ReadFile(HAW_NOTE_FORMAT_DOC);
    ASSERT_FALSE(Doc.empty()) << HAW_NOTE_FORMAT_DOC;
    const std::vector<TVector> All = LoadAll();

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
                                     [&](const TVector& V) { return V.Note == Example; });
        ASSERT_NE(It, All.end()) << "no vector holds the documented note:\n" << Example;
        EXPECT_EQ(It->Get("expect"), "nsOk") << It->Name;
        // The document states the phrase and the plaintext the reader needs to check it.
        EXPECT_NE(Doc.find(It->Get("phrase")), std::string::npos) << It->Name;
        EXPECT_NE(Doc.find(ToString(Unescape(It->Get("plain")))), std::string::npos) << It->Name;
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
