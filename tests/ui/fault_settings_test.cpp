// The editor's preferences when the settings file cannot be replaced: whatever step of the write
// fails, the old file stays as it was and the user is not bothered.
#include "common/atomic_file.h"
#include "main_form_probe.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <string>

namespace haw::test {
namespace {

class TSettingsFaultTest : public TMainFormTest {
protected:
    void TearDown() override {
        SetFileFaultForTesting({});
        TMainFormTest::TearDown();
    }
    [[nodiscard]] QStringList FolderEntries() const {
        return QDir(FFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

TEST_F(TSettingsFaultTest, FailureAtEachStepKeepsThePreviousFileSilently) {
    // Laid out unlike what the editor writes, so any rewrite would show.
    const std::string Previous = "[Editor]\nFontSize=14\n\n[Someone Else]\nKeep=1\n";
    const std::pair<TFileStep, const char*> Steps[] = {
        {TFileStep::fsCreate, "create"},
        {TFileStep::fsWrite, "write"},
        {TFileStep::fsFlush, "flush"},
        {TFileStep::fsRename, "rename"},
    };
    for (const auto& [Step, Name] : Steps) {
        SCOPED_TRACE(Name);
        Script.Clear();
        WriteIni(Previous);
        TfrmMain& F = MakeForm();
        SetFileFaultForTesting([Step = Step](TFileStep At) { return At == Step ? ENOSPC : 0; });
        EXPECT_NO_THROW(Probe::SaveSettings(F));
        EXPECT_TRUE(F.close()) << "closing stores the settings too";
        SetFileFaultForTesting({});
        EXPECT_EQ(IniText(), Previous);
        EXPECT_EQ(FolderEntries(), QStringList{"HushAndWrite.ini"}) << "temporary file left";
        EXPECT_TRUE(Script.Requests().empty()) << "a failed settings write asks nothing";
        EXPECT_TRUE(Script.Warnings().empty());
    }
    // Without a fault the same call does replace the file.
    TfrmMain& F = MakeForm();
    Probe::SaveSettings(F);
    EXPECT_NE(IniText(), Previous);
    EXPECT_EQ(StoredSettings().FontSize, 14);
}

} // namespace
} // namespace haw::test
