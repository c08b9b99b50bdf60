// haw open of every note vector: the exit status, message and bytes the vector expects. Two
// vectors put a line of text around a note; haw opens the note inside, by design, where the
// editor's reader refuses the whole text.
#include "cli/commands.h"
#include "cli_support.h"
#include "notes/envelope.h"
#include "support/files.h"
#include "support/note_vector_file.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

using haw::TNoteStatus;
using haw::test::TNoteVector;

int ExitFor(TNoteStatus Status) {
    switch (Status) {
    case TNoteStatus::nsOk:
        return 0;
    case TNoteStatus::nsWrongPhrase:
        return 5;
    default:
        return 4;
    }
}

// Vectors with text around a note, and the vector holding the same note on its own.
const std::map<std::string, std::string> FoundInsideText = {
    {"fail-text-after-end", "ok-scrambled-aes-256-gcm"},
    {"fail-text-before-start", "ok-scrambled-aes-256-gcm"},
};

TEST(HawVectors, OpenEveryNoteVector) {
    const std::vector<TNoteVector> All = haw::test::LoadNoteVectors();
    ASSERT_GE(All.size(), 50u) << "vectors folder: " << haw::test::NoteVectorsFolder();
    std::map<std::string, const TNoteVector*> ByName;
    for (const auto& V : All)
        ByName[V.Name] = &V;
    int Opened = 0;
    for (const TNoteVector& V : All) {
        SCOPED_TRACE(V.Name + " (" + V.Field("comment") + ")");
        auto Expected = haw::test::NoteStatusByName(V.Field("expect"));
        ASSERT_TRUE(Expected.has_value()) << V.Field("expect");
        std::string Sha256 = V.Field("sha256");
        if (const auto It = FoundInsideText.find(V.Name); It != FoundInsideText.end()) {
            ASSERT_TRUE(ByName.count(It->second)) << It->second;
            Expected = TNoteStatus::nsOk;
            Sha256 = ByName[It->second]->Field("sha256");
        }
        // The status message, then the detail that names what was wrong (a wrong phrase has none
        // worth showing).
        std::string Message = *Expected == TNoteStatus::nsOk
                                  ? ""
                                  : "haw: " + haw::NoteStatusMessage(*Expected) + "\n";
        if (*Expected != TNoteStatus::nsOk && *Expected != TNoteStatus::nsWrongPhrase &&
            !V.Field("detail").empty())
            Message += "haw: Detail: " + V.Field("detail") + "\n";

        if (V.Has("unavailable")) {
            // A machine without the cipher: only the provider seam can make one, so in-process.
            haw::test::TTempFolder Dir;
            int Exit = 0;
            std::string Err;
            {
                const haw::test::TMissingProvider Missing(V.Field("unavailable"));
                testing::internal::CaptureStderr();
                Exit = haw::cli::RunHaw({"open", "-o", Dir.File("out"), Dir.Write("note", V.Note)});
                Err = testing::internal::GetCapturedStderr();
            }
            EXPECT_EQ(Exit, ExitFor(*Expected));
            EXPECT_EQ(Err, Message);
            if (*Expected == TNoteStatus::nsOk) {
                EXPECT_EQ(haw::test::Sha256Hex(haw::test::ReadWholeFile(Dir.File("out"))), Sha256);
            }
            continue;
        }
        if (V.Field("stage") == "read") {
            // Opening would derive a key for seconds; inspect reads it the same way.
            const auto R = haw::test::RunTool({"inspect"}, V.Note);
            EXPECT_EQ(R.Exit, *Expected == TNoteStatus::nsOk ? 0 : 4) << R.Out;
            continue;
        }
        haw::test::TTempFolder Dir;
        const auto R = haw::test::RunTool(
            {"open", "--phrase-file", Dir.Write("phrase", V.Field("phrase") + "\n")}, V.Note);
        EXPECT_EQ(R.Exit, ExitFor(*Expected));
        EXPECT_EQ(R.Err, Message);
        if (*Expected == TNoteStatus::nsOk) {
            ++Opened;
            ASSERT_FALSE(Sha256.empty());
            EXPECT_EQ(haw::test::Sha256Hex(R.Out), Sha256);
            if (V.Has("plain")) {
                EXPECT_EQ(R.Out, haw::test::UnescapePlain(V.Field("plain")));
            }
        } else {
            EXPECT_EQ(R.Out, "");
        }
    }
    EXPECT_GE(Opened, 10);
}

} // namespace
