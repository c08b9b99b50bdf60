/*
 * Checks how the settings are read from and written to an INI file, using a real file in a
 * temporary folder. Loading starts from the defaults and takes over each key that holds a usable
 * value, so a bad key does not spoil the others. Saving merges the values into the existing text
 * and keeps unknown lines, line ends and a byte-order mark. A save that fails raises an error with
 * its cause nested inside and leaves the earlier file as it was.
 */
#include "common/atomic_file.h"
#include "settings/settings.h"
#include "support/files.h"
#include "support/seams.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace haw {
// Readable failures instead of a byte dump.
void PrintTo(const THawSettingsData& D, std::ostream* Os) {
    *Os << "{" << D.FontName << ", " << D.FontSize << ", " << D.FontColor << ", " << D.FontBold
        << D.FontItalic << D.WordWrap << ", " << D.BackColor << ", " << D.WindowWidth << "x"
        << D.WindowHeight << ", " << D.Cipher << "}";
}
} // namespace haw

namespace {

namespace fs = std::filesystem;
using haw::THawSettings;
using haw::THawSettingsData;

// The exact bytes of a first save with default values. The Clipboard and Lock sections are absent
// because their keys are not written to a new file while they hold their defaults; the tests for
// those keys append the section to this text.
const char* const DefaultFile = "[Editor]\n"
                                "FontName=Consolas\n"
                                "FontSize=10\n"
                                "FontColor=-16777208\n"
                                "FontBold=0\n"
                                "FontItalic=0\n"
                                "WordWrap=1\n"
                                "BackColor=-16777211\n"
                                "\n"
                                "[Window]\n"
                                "Width=736\n"
                                "Height=519\n"
                                "\n"
                                "[Crypto]\n"
                                "Cipher=aes-256-gcm\n";

// Each test gets its own folder, and FPath names a file in it that does not exist until Put or a
// save makes it. FFolder must stay declared before FPath, because members are initialised in that
// order and FPath is built from it.
class SettingsTest : public testing::Test {
protected:
    void Put(const std::string& Text) const { haw::test::WriteWholeFile(FPath, Text); }
    [[nodiscard]] std::string Get() const { return haw::test::ReadWholeFile(FPath); }
    // Counts everything in the folder, so it shows a file created by mistake as well as a
    // temporary file left by a save.
    [[nodiscard]] std::size_t EntryCount() const { return FFolder.Entries().size(); }

    const haw::test::TTempFolder FFolder;
    const std::string FPath = FFolder.File("HushAndWrite.ini");
};

// The colours are signed 32-bit values with the top byte FF: 0xFF000000 is -16777216, and adding 8
// or 5 gives the two numbers here.
TEST_F(SettingsTest, DefaultsAreTheDocumentedValues) {
    const THawSettingsData D = THawSettings::Defaults();
    EXPECT_EQ(D.FontName, "Consolas");
    EXPECT_EQ(D.FontSize, 10);
    EXPECT_EQ(D.FontColor, -16777208); // system colour 8, window text
    EXPECT_FALSE(D.FontBold);
    EXPECT_FALSE(D.FontItalic);
    EXPECT_TRUE(D.WordWrap);
    EXPECT_EQ(D.BackColor, -16777211); // system colour 5, window
    EXPECT_EQ(D.WindowWidth, 736);
    EXPECT_EQ(D.WindowHeight, 519);
    EXPECT_EQ(D.Cipher, "aes-256-gcm");
}

TEST_F(SettingsTest, CreateTouchesNoFileAndKeepsPath) {
    const THawSettings S(FPath);
    EXPECT_EQ(S.Path(), FPath);
    EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(SettingsTest, MissingFileGivesDefaultsAndIsNotCreated) {
    EXPECT_EQ(THawSettings(FPath).Load(), THawSettings::Defaults());
    EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(SettingsTest, UnreadableFileGivesDefaults) {
    // Reading a folder as a file fails for root too, whom permission bits would not stop.
    fs::create_directory(FPath); // exists, but no file can be read there
    EXPECT_EQ(THawSettings(FPath).Load(), THawSettings::Defaults());
}

TEST_F(SettingsTest, NewFileHasTableOrderAndValueForms) {
    THawSettings(FPath).Save(THawSettings::Defaults());
    EXPECT_EQ(Get(), DefaultFile);
}

// Uses values at the edges: the largest and smallest 32-bit integers, the lowest height that
// loading accepts, and a name with a two-byte UTF-8 character. A font size this large comes back
// unchanged, so loading sets no smaller upper limit.
TEST_F(SettingsTest, SaveThenLoadRoundTrips) {
    THawSettingsData D;
    D.FontName = "DejaVu Sans Mono \xC3\xA9";
    D.FontSize = 2147483647;
    D.FontColor = 0x00336699;
    D.FontBold = true;
    D.FontItalic = true;
    D.WordWrap = false;
    D.BackColor = INT32_MIN;
    D.WindowWidth = 1920;
    D.WindowHeight = 380;
    D.Cipher = "chacha20-poly1305";
    D.ClearCopiedText = true;
    const THawSettings S(FPath);
    S.Save(D);
    EXPECT_EQ(S.Load(), D);

    // An empty text is a value of its own. It must come back empty and not turn into the default
    // font or cipher.
    D.FontName.clear();
    D.Cipher.clear();
    S.Save(D);
    EXPECT_EQ(S.Load(), D);
}

// Expect changes a copy of the defaults into the result the file should give. An empty function
// therefore means that the value in the file is refused or ignored.
struct LoadRow {
    const char* Name;
    const char* File;
    std::function<void(THawSettingsData&)> Expect; // applied to the defaults
};

TEST_F(SettingsTest, LoadCorrectsAndFallsBackKeyByKey) {
    // A number out of range goes back to the default and not to the nearest limit: height 379
    // gives 519, while 380 is kept. Hexadecimal may fill 32 bits, so 0xFF000008 becomes -16777208,
    // but 0x1FF000008 needs 33 and is refused, as is decimal 2147483648, one above the signed
    // maximum. For flags, a number other than 0 means true, and words such as "yes" or "off" leave
    // the default.
    const LoadRow Rows[] = {
        {"font size 5", "[Editor]\nFontSize=5\n", [](auto&) {}},
        {"font size -3", "[Editor]\nFontSize=-3\n", [](auto&) {}},
        {"font size 6", "[Editor]\nFontSize=6\n", [](auto& D) { D.FontSize = 6; }},
        {"font size 200", "[Editor]\nFontSize=200\n", [](auto& D) { D.FontSize = 200; }},
        {"width 735", "[Window]\nWidth=735\n", [](auto&) {}},
        {"height 379 resets", "[Window]\nHeight=379\n", [](auto&) {}},
        {"height 380", "[Window]\nHeight=380\n", [](auto& D) { D.WindowHeight = 380; }},
        {"only width", "[Window]\nWidth=1000\n", [](auto& D) { D.WindowWidth = 1000; }},
        {"word wrap 'true'", "[Editor]\nWordWrap=true\n", [](auto&) {}},
        {"word wrap 0", "[Editor]\nWordWrap=0\n", [](auto& D) { D.WordWrap = false; }},
        {"bold 'yes'", "[Editor]\nFontBold=yes\n", [](auto&) {}},
        {"bold 2", "[Editor]\nFontBold=2\n", [](auto& D) { D.FontBold = true; }},
        {"italic -1", "[Editor]\nFontItalic=-1\n", [](auto& D) { D.FontItalic = true; }},
        {"colour 0x0000FF", "[Editor]\nFontColor=0x0000FF\n", [](auto& D) { D.FontColor = 255; }},
        {"colour $FF", "[Editor]\nFontColor=$FF\n", [](auto& D) { D.FontColor = 255; }},
        {"colour xff", "[Editor]\nBackColor=xff\n", [](auto& D) { D.BackColor = 255; }},
        {"colour by name", "[Editor]\nFontColor=clRed\n", [](auto&) {}},
        {"colour system pattern", "[Editor]\nBackColor=0xFF000008\n",
         [](auto& D) { D.BackColor = haw::SystemWindowTextColor; }},
        {"colour beyond 32 bits", "[Editor]\nFontColor=0x1FF000008\n", [](auto&) {}},
        {"decimal beyond 32 bits", "[Window]\nWidth=2147483648\n", [](auto&) {}},
        {"trailing characters", "[Editor]\nFontSize=12pt\n", [](auto&) {}},
        {"empty integer", "[Editor]\nFontSize=\n", [](auto&) {}},
        {"blanks around", "[Editor]\n  FontSize =  12  \n", [](auto& D) { D.FontSize = 12; }},
        {"lower-case names", "[editor]\nfontsize=12\n", [](auto& D) { D.FontSize = 12; }},
        {"upper-case names", "[ WINDOW ]\nWIDTH=900\n", [](auto& D) { D.WindowWidth = 900; }},
        {"empty font name", "[Editor]\nFontName=\n", [](auto& D) { D.FontName.clear(); }},
        {"unknown cipher", "[Crypto]\nCipher=rot13\n", [](auto& D) { D.Cipher = "rot13"; }},
        {"key in wrong section", "[Window]\nFontSize=12\n", [](auto&) {}},
        {"key before any section", "FontSize=12\n[Editor]\n", [](auto&) {}},
        {"first of two keys", "[Editor]\nFontSize=12\nFontSize=14\n",
         [](auto& D) { D.FontSize = 12; }},
        {"bad key leaves others", "[Editor]\nFontSize=x\nFontBold=1\n",
         [](auto& D) { D.FontBold = true; }},
        {"CR LF lines", "[Editor]\r\nFontName=Mono\r\n[Window]\r\nWidth=800\r\n",
         [](auto& D) {
             // The carriage return has to be taken off with the line end, or the name would be
             // "Mono" with a stray character after it.
             D.FontName = "Mono";
             D.WindowWidth = 800;
         }},
        {"CR lines", "[Editor]\rFontSize=11\r", [](auto& D) { D.FontSize = 11; }},
        {"byte-order mark", "\xEF\xBB\xBF[Editor]\nFontSize=11\n",
         [](auto& D) { D.FontSize = 11; }},
        {"comment and junk", "; note\n[Editor]\n;FontSize=20\njunk\nFontSize=7\n",
         [](auto& D) { D.FontSize = 7; }},
        {"clear copied text 1", "[Clipboard]\nClearCopiedText=1\n",
         [](auto& D) { D.ClearCopiedText = true; }},
        {"clear copied text 'on'", "[Clipboard]\nClearCopiedText=on\n", [](auto&) {}},
        {"clear copied text in another section", "[Editor]\nClearCopiedText=1\n", [](auto&) {}},
        {"seal on lock 0", "[Lock]\nSealOnLock=0\n", [](auto& D) { D.SealOnLock = false; }},
        {"seal on lock 'off'", "[Lock]\nSealOnLock=off\n", [](auto&) {}},
        {"seal on lock in another section", "[Clipboard]\nSealOnLock=0\n", [](auto&) {}},
    };
    for (const LoadRow& Row : Rows) {
        Put(Row.File);
        // The whole structure is compared, so a row also fails if its file disturbs a setting it
        // does not mention.
        THawSettingsData Expected = THawSettings::Defaults();
        Row.Expect(Expected);
        EXPECT_EQ(THawSettings(FPath).Load(), Expected) << Row.Name;
    }
}

TEST_F(SettingsTest, SaveReplacesInPlaceAndKeepsWhatItDoesNotKnow) {
    Put("; my settings\n"
        "[editor]\n"
        "fontsize = 14\n"
        "Ruler=1\n"
        "FontName=Courier\n"
        "\n"
        "[Plugins]\n"
        "Width=5\n"
        "spell=on\n"
        "\n"
        "[Window]\n"
        "Height=600\n");
    THawSettingsData D;
    D.FontSize = 12;
    D.FontName = "Mono";
    D.WindowHeight = 700;
    THawSettings(FPath).Save(D);
    // Known keys change where they stand and keep their spelling, though the blanks around the
    // equals sign go. Missing keys follow the last line of their section, before the blank line,
    // and a missing section goes to the end. Width=5 under Plugins stays, because a key counts
    // only within its own section.
    EXPECT_EQ(Get(), "; my settings\n"
                     "[editor]\n"
                     "fontsize=12\n"
                     "Ruler=1\n"
                     "FontName=Mono\n"
                     "FontColor=-16777208\n"
                     "FontBold=0\n"
                     "FontItalic=0\n"
                     "WordWrap=1\n"
                     "BackColor=-16777211\n"
                     "\n"
                     "[Plugins]\n"
                     "Width=5\n"
                     "spell=on\n"
                     "\n"
                     "[Window]\n"
                     "Height=700\n"
                     "Width=736\n"
                     "\n"
                     "[Crypto]\n"
                     "Cipher=aes-256-gcm\n");
}

TEST_F(SettingsTest, SaveKeepsCrLfAndByteOrderMark) {
    Put("\xEF\xBB\xBF[Crypto]\r\nCipher=aes-256-cbc-hmac\r\n");
    THawSettings(FPath).Save(THawSettings::Defaults());
    // The existing Crypto section stays first, and the added sections follow in the usual order
    // with CR LF, the line end the file already had. The mark must remain the first three bytes
    // and appear once.
    EXPECT_EQ(Get(), "\xEF\xBB\xBF[Crypto]\r\nCipher=aes-256-gcm\r\n\r\n[Editor]\r\n"
                     "FontName=Consolas\r\nFontSize=10\r\nFontColor=-16777208\r\nFontBold=0\r\n"
                     "FontItalic=0\r\nWordWrap=1\r\nBackColor=-16777211\r\n\r\n[Window]\r\n"
                     "Width=736\r\nHeight=519\r\n");
}

TEST_F(SettingsTest, ClearCopiedTextIsWrittenOnceSetAndKeptWhenTurnedOff) {
    const THawSettings S(FPath);
    THawSettingsData D;
    D.ClearCopiedText = true;
    S.Save(D);
    EXPECT_EQ(Get(), std::string(DefaultFile) + "\n[Clipboard]\nClearCopiedText=1\n");
    EXPECT_TRUE(S.Load().ClearCopiedText);

    // The key is in the file now, so it is rewritten as 0 and not removed, even though false is
    // the default. Leaving the line alone would bring the old 1 back on the next load.
    D.ClearCopiedText = false;
    S.Save(D);
    EXPECT_EQ(Get(), std::string(DefaultFile) + "\n[Clipboard]\nClearCopiedText=0\n");
    EXPECT_EQ(S.Load(), D);
}

// Here the default is true, so turning the setting off is what first adds the section. Turning it
// on again must overwrite the 0, or the next load would still read false.
TEST_F(SettingsTest, SealOnLockIsWrittenOnceOffAndKeptWhenTurnedOn) {
    const THawSettings S(FPath);
    THawSettingsData D;
    D.SealOnLock = false;
    S.Save(D);
    EXPECT_EQ(Get(), std::string(DefaultFile) + "\n[Lock]\nSealOnLock=0\n");
    EXPECT_FALSE(S.Load().SealOnLock);

    D.SealOnLock = true;
    S.Save(D);
    EXPECT_EQ(Get(), std::string(DefaultFile) + "\n[Lock]\nSealOnLock=1\n");
    EXPECT_EQ(S.Load(), D);
}

// Values are written one to a line, so a break inside the font name would start a new section and
// set Width to 5000. Saving drops the CR and LF characters and keeps the rest, which leaves one
// harmless line and the default width of 736.
TEST_F(SettingsTest, LineBreaksInTextCannotInjectKeys) {
    THawSettingsData D;
    D.FontName = "Evil\r\n[Window]\nWidth=5000";
    const THawSettings S(FPath);
    S.Save(D);
    const THawSettingsData Back = S.Load();
    EXPECT_EQ(Back.FontName, "Evil[Window]Width=5000");
    EXPECT_EQ(Back.WindowWidth, 736);
}

TEST_F(SettingsTest, FailedSaveRaisesAndLeavesPreviousFile) {
    const std::string Previous = "[Editor]\nFontSize=14\n[Other]\nKeep=1\n";
    // Each of these steps is made to fail in turn, from creating the new file to renaming it. The
    // file is put back before each pass, so one pass cannot affect the next.
    for (const haw::TFileStep Step : {haw::TFileStep::fsCreate, haw::TFileStep::fsWrite,
                                      haw::TFileStep::fsFlush, haw::TFileStep::fsRename}) {
        Put(Previous);
        {
            // Returning 0 lets a step go ahead, so the save runs normally up to the chosen one.
            // The guard ends with this block, before the file and the folder are checked.
            const haw::test::TFileFaultGuard Fault(
                [Step](haw::TFileStep S) { return S == Step ? ENOSPC : 0; });
            try {
                THawSettings(FPath).Save(THawSettings::Defaults());
                ADD_FAILURE() << "no failure at step " << static_cast<int>(Step);
            } catch (const haw::EHawSettings& E) {
                EXPECT_STREQ(E.what(), ("Unable to write to " + FPath).c_str());
                try {
                    // This returns normally when nothing is nested, and then the next line reports
                    // the missing cause. Otherwise the inner file error is thrown and must carry
                    // the errno that was injected.
                    std::rethrow_if_nested(E);
                    ADD_FAILURE() << "no cause attached";
                } catch (const haw::EHawFileError& Cause) {
                    EXPECT_EQ(Cause.Errno(), ENOSPC);
                }
            }
        }
        EXPECT_EQ(Get(), Previous);
        EXPECT_EQ(EntryCount(), 1u) << "temporary file left behind";
    }
}

// Loading falls back to defaults when a folder has the file's name, but saving must report it.
// Going on quietly would lose the user's settings without a word, and the folder must still be
// there afterwards.
TEST_F(SettingsTest, SaveOverSomethingUnreadableRaises) {
    fs::create_directory(FPath);
    try {
        THawSettings(FPath).Save(THawSettings::Defaults());
        ADD_FAILURE() << "saved over a folder";
    } catch (const haw::EHawSettings& E) {
        EXPECT_STREQ(E.what(), ("Unable to write to " + FPath).c_str());
    }
    EXPECT_TRUE(fs::is_directory(FPath));
}

TEST(SettingsPath, DefaultPathIsBesideTheExecutable) {
    const fs::path P = THawSettings::DefaultPath();
    // The file takes its name from the running program, here settings_tests, so renaming the test
    // program means changing this line too.
    EXPECT_EQ(P.filename(), "settings_tests.ini");
    // Compares the folders as the file system resolves them, so a link or another spelling of the
    // same path still matches.
    EXPECT_TRUE(fs::equivalent(P.parent_path(), fs::path(haw::ExecutablePath()).parent_path()));
}

} // namespace
