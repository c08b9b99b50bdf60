// The editor's preferences over a settings file the user may not write: the file stays as the
// user left it, and closing the window does not complain.
#include "main_form_probe.h"
#include "settings/settings.h"

#include <cerrno>
#include <string>

namespace haw::test {
namespace {

class TReadOnlySettingsTest : public TMainFormTest {
protected:
    void TearDown() override {
        SetWriteAccessForTesting({});
        TMainFormTest::TearDown();
    }
};

TEST_F(TReadOnlySettingsTest, ClosingKeepsTheFileAndAsksNothing) {
    // Laid out unlike what the editor writes, so any rewrite would show.
    const std::string Previous = "[Editor]\nFontSize=14\n\n[Someone Else]\nKeep=1\n";
    WriteIni(Previous);
    TfrmMain& F = MakeForm();
    Probe::Data(F).WordWrap = !Probe::Data(F).WordWrap;
    // Root may write anything; the check answers as it does for a user without write permission.
    SetWriteAccessForTesting(
        [Ini = IniPath()](const std::string& Path) { return Path == Ini ? EACCES : 0; });
    EXPECT_TRUE(F.close());
    EXPECT_EQ(IniText(), Previous);
    EXPECT_TRUE(Script.Requests().empty()) << "a refused settings write asks nothing";
}

} // namespace
} // namespace haw::test
