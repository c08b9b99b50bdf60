// New, Open, Save File As, the clipboard commands and the start-up file, through the window with
// the UI seam answering every question.
#include "common/atomic_file.h"
#include "main_form_probe.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <cerrno>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace haw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The path, a colon and the reason follow this in the message, so the tests build the expected
// start from these parts.
const QString ReadFailed = QStringLiteral("The file could not be read: ");
const QString SaveFailed = QStringLiteral("The file could not be saved: ");

// Tests select some text before a load; a load that kept the old selection or caret would fail
// here.
bool CaretAtStart(TfrmMain& F) {
    const QTextCursor Cursor = Probe::Editor(F).textCursor();
    return Cursor.position() == 0 && !Cursor.hasSelection();
}

QString Clipboard() {
    return QGuiApplication::clipboard()->text();
}

class TFileCommandTest : public TMainFormTest {
protected:
    void TearDown() override {
        // The fault hook outlives the window. Resetting it here covers a test that an ASSERT ended
        // before its own reset.
        SetFileFaultForTesting({});
        TMainFormTest::TearDown();
    }

    [[nodiscard]] QString PathOf(const QString& Name) const {
        return QDir(FFolder.path()).filePath(Name);
    }
    // Truncates, so rows can reuse a name without leftovers from a longer file. The local QFile
    // closes on return, which puts the data in place before the window reads it.
    QString WriteFile(const QString& Name, const QByteArray& Data) const {
        const QString Path = PathOf(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(File.write(Data), Data.size());
        return Path;
    }
    [[nodiscard]] static QByteArray ReadFile(const QString& Path) {
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Path.toStdString();
        return File.readAll();
    }
    // Hidden entries are listed too, so a temporary file whose name starts with a dot would be
    // noticed.
    [[nodiscard]] QStringList FolderEntries() const {
        return QDir(FFolder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // A window holding Text with a step of history, so tests can see both kept or replaced.
    TfrmMain& FormWithHistory(const QString& Text) {
        TfrmMain& F = MakeForm();
        // Load empties the history and Replace then stores the text it replaces, so the window
        // starts with the history {"earlier"} and Text in the editor.
        Probe::Document(F).Load("earlier");
        Probe::Document(F).Replace(Text);
        return F;
    }
};

// Open and Save share the filters and the suffix and differ in kind and title, which the caller
// passes in. The suffix is given without its dot.
void ExpectFileDialog(const TUiRequest& R, TUiAsk Kind, const char* Title) {
    EXPECT_EQ(R.Kind, Kind);
    EXPECT_EQ(R.Caption, Title);
    EXPECT_EQ(R.FileOptions.Title, Title);
    EXPECT_EQ(R.FileOptions.NameFilters,
              (QStringList{"Hush-And-Write (*.haw)", "Text (*.txt)", "All Files (*)"}));
    EXPECT_EQ(R.FileOptions.DefaultSuffix, "haw");
}

// ---------------------------------------------------------------------------------------------
// New

TEST_F(TFileCommandTest, NewOnAnEmptyEditorClearsTheHistoryWithoutAsking) {
    // The editor is empty but the history is not, so the test can tell clearing the history from
    // having nothing to clear.
    TfrmMain& F = FormWithHistory("");
    Trigger(F, "mnuNew");
    EXPECT_TRUE(Script.Requests().empty());
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Script.Warnings(), QStringList{"No action can be undone at this time."});
}

TEST_F(TFileCommandTest, NewOnASingleSpaceAsksAndOnlyYesClears) {
    // New asks as soon as there is one character, blank or not. Encrypt differs: it treats a text
    // of blanks as no text at all.
    TfrmMain& F = FormWithHistory(" ");
    Script.No();
    Trigger(F, "mnuNew");
    ASSERT_EQ(Script.Requests().size(), 1u);
    EXPECT_EQ(Script.Requests()[0].Kind, TUiAsk::uaConfirm);
    EXPECT_EQ(Script.Requests()[0].Text, "Clear text for new document?");
    EXPECT_EQ(Probe::Document(F).Text(), " ");
    // The one step is "earlier", left there by the No.
    EXPECT_EQ(Probe::Document(F).History().size(), 1);

    Script.Yes();
    Trigger(F, "mnuNew");
    EXPECT_EQ(Probe::Document(F).Text(), "");
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 0 bytes");
}

TEST_F(TFileCommandTest, NewAfterPendingTypingLeavesNothingToUndo) {
    TfrmMain& F = MakeActiveForm();
    // The insertion is still waiting for the undo timer when New runs. New has to drop this
    // pending change as well as the stored steps, or Undo would bring "typed" back.
    Probe::Editor(F).insertPlainText("typed");
    Script.Yes();
    Trigger(F, "mnuNew");
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Script.Warnings(), QStringList{"No action can be undone at this time."});
}

// ---------------------------------------------------------------------------------------------
// Open

struct TOpenRow {
    const char* Name;
    QByteArray File;
    QString Text; // the editor's text afterwards, CR LF line breaks
};

TEST_F(TFileCommandTest, OpenReplacesTheTextAndEmptiesTheHistory) {
    const QByteArray Bom("\xEF\xBB\xBF");
    // Holds a two-byte and a four-byte character, so the byte count in the status bar differs from
    // the number of characters.
    const QString Hello = QString::fromUtf8("h\xC3\xA9llo\r\nw\xF0\x9F\x98\x80rld");
    // CR LF, a lone LF and a lone CR each count as one break. In the mixed row, CR LF, LF, "a",
    // CR, CR, "b" becomes two breaks, "a", two breaks, "b". One mark at the start is taken off and
    // a second one stays as text.
    const TOpenRow Rows[] = {
        {"byte-order mark", Bom + Hello.toUtf8(), Hello},
        {"no byte-order mark", Hello.toUtf8(), Hello},
        {"LF line breaks", "a\nb\n", "a\r\nb\r\n"},
        {"CR line breaks", "a\rb", "a\r\nb"},
        {"mixed line breaks and blank lines", "\r\n\na\r\rb", "\r\n\r\na\r\n\r\nb"},
        {"empty file", "", ""},
        {"only the byte-order mark", Bom, ""},
        {"two byte-order marks: the second is text", Bom + Bom + "x", QChar(0xFEFF) + QString("x")},
    };
    for (const TOpenRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Script.Clear();
        TfrmMain& F = FormWithHistory("old text");
        // Sets a selection away from the start, so the caret check below shows that opening resets
        // it.
        Select(F, 1, 3);
        const QString Path = WriteFile("in.txt", Row.File);
        // Queued in the order of the questions: first whether to replace the text, then the file.
        Script.Yes();
        Script.OpenFile(Path);
        Trigger(F, "mnuOpen");
        ASSERT_EQ(Script.Requests().size(), 2u);
        EXPECT_EQ(Script.Requests()[0].Text,
                  "Replace existing text with the contents of the selected file?");
        ExpectFileDialog(Script.Requests()[1], TUiAsk::uaOpenFile, "Open File");
        EXPECT_EQ(Probe::Document(F).Text(), Row.Text);
        EXPECT_TRUE(Probe::Document(F).History().isEmpty());
        // With the history empty, the base text equal to the raw text and the timer idle, the load
        // itself has not been taken for an edit that Undo could revert.
        EXPECT_EQ(Probe::Document(F).BaseText(), Probe::Editor(F).document()->toRawText())
            << "settled";
        EXPECT_FALSE(Probe::UndoTimer(F).isActive());
        EXPECT_TRUE(CaretAtStart(F));
        EXPECT_EQ(Probe::BytesPanel(F)->text(),
                  QStringLiteral(" %1 bytes").arg(Row.Text.toUtf8().size()));
    }
}

// Covers both ways out: No ends the command before the file dialog, giving one request, and a
// cancelled dialog ends it after two.
TEST_F(TFileCommandTest, OpenAnsweredNoOrCancelledChangesNothing) {
    TfrmMain& F = FormWithHistory("keep");
    const QString Path = WriteFile("in.txt", "other");
    Script.No();
    Trigger(F, "mnuOpen");
    EXPECT_EQ(Script.Requests().size(), 1u) << "no dialog after No";
    Script.Clear();
    Script.Yes();
    Script.Cancel(TUiAsk::uaOpenFile);
    Trigger(F, "mnuOpen");
    EXPECT_EQ(Script.Requests().size(), 2u);
    EXPECT_TRUE(Script.Warnings().isEmpty());
    EXPECT_EQ(Probe::Document(F).Text(), "keep");
    EXPECT_EQ(Probe::Document(F).History(), QStringList{"earlier"});
}

TEST_F(TFileCommandTest, OpenOnAnEmptyEditorDoesNotAskAndOffersTheLastNameAgain) {
    TfrmMain& F = MakeForm();
    const QString Path = WriteFile("a.haw", "first");
    Script.OpenFile(Path);
    Trigger(F, "mnuOpen");
    ASSERT_EQ(Script.Requests().size(), 1u);
    EXPECT_EQ(Script.Requests()[0].FileName, "") << "no initial name";
    EXPECT_EQ(Probe::Document(F).Text(), "first");

    Script.Clear();
    Script.Yes();
    // The cancelled dialog still records the name it was offered, which is what the last check
    // reads.
    Script.Cancel(TUiAsk::uaOpenFile);
    Trigger(F, "mnuOpen");
    ASSERT_EQ(Script.Requests().size(), 2u);
    EXPECT_EQ(Script.Requests()[1].FileName, Path);
}

struct TReadFailureRow {
    const char* Name;
    std::function<QString()> Make; // the path to open
    // Empty when the wording comes from the system; the test then asks only for a few characters
    // after the path.
    std::string Reason;            // what follows the path in the message
};

TEST_F(TFileCommandTest, ReadingFailuresLeaveTheTextAndTheHistory) {
    // Name and Data are copied into the returned function, as it runs after this call has ended.
    // The file is therefore written when its row comes up.
    const auto File = [this](const char* Name, QByteArray Data) {
        return [=, this] { return WriteFile(Name, Data); };
    };
    // Offsets start at 0. In "caf\xE9" the bad byte is the fourth, so offset 3; after a three-byte
    // mark and "ab" it is at 3 + 2 = 5. The cut row ends after two bytes of a three-byte
    // character, which has its own wording.
    const std::string NotUtf8 = "the file is not valid UTF-8";
    // The UTF-16 rows pass a length because a zero byte would end the string early. Some literals
    // are split after an escape, since a following "a" or "b" would be read as another hex digit.
    // Plain letters with zeros between them are valid UTF-8, so the row without a mark needs more
    // than a validity check to be refused.
    const TReadFailureRow Rows[] = {
        {"UTF-16 with its byte-order mark",
         File("u16.txt", QByteArray("\xFF\xFE"
                                    "a\0b\0",
                                    6)),
         "the file looks like UTF-16; only UTF-8 is supported"},
        {"UTF-16 without a byte-order mark", File("u16b.txt", QByteArray("h\0e\0l\0l\0o\0", 10)),
         "the file looks like UTF-16; only UTF-8 is supported"},
        {"single-byte code page", File("latin1.txt", "caf\xE9 au lait"),
         NotUtf8 + " (invalid byte at offset 3)"},
        {"offset counts from the start of the file, mark included",
         File("bom.txt", "\xEF\xBB\xBF"
                         "ab\xFF"),
         NotUtf8 + " (invalid byte at offset 5)"},
        {"ends inside a character", File("cut.txt", "price \xE2\x82"),
         NotUtf8 + " (it ends in the middle of a character)"},
        {"a directory",
         [this] {
             QDir(FFolder.path()).mkdir("folder");
             return PathOf("folder");
         },
         ""},
        {"a missing file", [this] { return PathOf("gone.haw"); }, ""},
        {"a FIFO",
         [this] {
             const QString Path = PathOf("pipe");
             // Opening a FIFO for reading normally waits until something opens it for writing.
             // Nothing does so here, so a command that simply opened the path would hang the test.
             EXPECT_EQ(::mkfifo(QFile::encodeName(Path).constData(), 0600), 0);
             return Path;
         },
         "not a regular file"},
        {"2 GiB",
         [this] {
             const QString Path = PathOf("huge.txt");
             QFile Huge(Path);
             EXPECT_TRUE(Huge.open(QIODevice::WriteOnly));
             // The shift is done in 64 bits, as 2^31 does not fit an int. The result, 2147483648,
             // is the limit named in the message.
             EXPECT_TRUE(Huge.resize(qint64{1} << 31)); // sparse: no disk space used
             return Path;
         },
         "the file is too large (2147483648 bytes or more)"},
    };
    for (const TReadFailureRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Script.Clear();
        TfrmMain& F = FormWithHistory("mine");
        const QString Path = Row.Make();
        Script.Yes();
        Script.OpenFile(Path);
        Trigger(F, "mnuOpen");
        // An ASSERT, because the next line reads the first warning.
        ASSERT_EQ(Script.Warnings().size(), 1);
        const std::string Warning = Script.Warnings()[0].toStdString();
        EXPECT_THAT(Warning, StartsWith((ReadFailed + Path + ": ").toStdString()));
        // System messages vary, so a length check stands in for the text: more than five
        // characters must follow the path and its colon.
        if (Row.Reason.empty())
            EXPECT_GT(Warning.size(), (ReadFailed + Path + ": ").toStdString().size() + 5);
        else
            EXPECT_EQ(Warning, (ReadFailed + Path + ": ").toStdString() + Row.Reason);
        EXPECT_EQ(Probe::Document(F).Text(), "mine");
        EXPECT_EQ(Probe::Document(F).History(), QStringList{"earlier"});
    }
}

// ---------------------------------------------------------------------------------------------
// Save File As

struct TSaveRow {
    const char* Name;
    QString Text;
    QByteArray File; // after the byte-order mark
};

TEST_F(TFileCommandTest, SaveWritesTheMarkThenTheTextWithCrLf) {
    // The LF and the CR LF in the third row both end up as CR LF in the file, and blanks alone
    // count as text worth saving.
    const TSaveRow Rows[] = {
        {"one letter", "a", "a"},
        {"blanks only", "   ", "   "},
        {"line breaks", "a\nb\r\n", "a\r\nb\r\n"},
        {"non-ASCII", QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    TfrmMain& F = MakeForm();
    for (const TSaveRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Script.Clear();
        // A step of history, so a test sees it kept or replaced.
        Probe::Document(F).Load("earlier");
        Probe::Document(F).Replace(Row.Text);
        // Taken before the save, as saving must change neither the byte panel nor the history.
        const QString Status = Probe::BytesPanel(F)->text();
        // The same name for each row, so from the second row on the save goes over an existing
        // file.
        const QString Path = PathOf("out.haw");
        Script.SaveFile(Path);
        Trigger(F, "mnuSaveAs");
        ASSERT_EQ(Script.Requests().size(), 1u);
        ExpectFileDialog(Script.Requests()[0], TUiAsk::uaSaveFile, "Save File");
        EXPECT_EQ(ReadFile(Path), "\xEF\xBB\xBF" + Row.File);
        EXPECT_EQ(Probe::Document(F).History(), QStringList{"earlier"});
        EXPECT_EQ(Probe::BytesPanel(F)->text(), Status);
    }
    EXPECT_EQ(FolderEntries(), QStringList{"out.haw"}) << "no temporary file is left";
}

TEST_F(TFileCommandTest, SavedTextOpensAgainExactly) {
    // Chosen for what a plain-text export would alter: QTextDocument::toPlainText() turns a
    // no-break space into a space and U+2028 into a line feed. The last text starts with U+FEFF,
    // so its file begins with two marks, of which opening may take off one.
    const QString Texts[] = {
        "a",
        "\r\n\r\nleading and trailing blank lines\r\n\r\n",
        QString::fromUtf8("tab\there, no-break\xC2\xA0space, \xE2\x80\xA8 line separator"),
        QChar(0xFEFF) + QString(" starts with a mark of its own"),
    };
    TfrmMain& F = MakeForm();
    for (const QString& Text : Texts) {
        SCOPED_TRACE(Text.toStdString());
        Probe::Document(F).Load(Text);
        Script.SaveFile(PathOf("round.haw"));
        Trigger(F, "mnuSaveAs");
        // Emptying the window first means that the text can only come back from the file, and that
        // Open has no question to ask.
        Script.Yes();
        Trigger(F, "mnuNew");
        Script.OpenFile(PathOf("round.haw"));
        Trigger(F, "mnuOpen");
        EXPECT_EQ(Probe::Document(F).Text(), Text);
    }
    EXPECT_TRUE(Script.Warnings().isEmpty());
    EXPECT_EQ(Script.Unanswered(), 0);
}

TEST_F(TFileCommandTest, SaveWithAnEmptyEditorShowsNoDialog) {
    TfrmMain& F = MakeForm();
    Trigger(F, "mnuSaveAs");
    // The one request is the warning itself, so no file dialog came up.
    EXPECT_EQ(Script.Requests().size(), 1u);
    EXPECT_EQ(Script.Warnings(), QStringList{"There is no text that can be saved."});
}

TEST_F(TFileCommandTest, SaveCancelledWritesNothingAndOffersTheLastNameAgain) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load("x");
    Script.Cancel(TUiAsk::uaSaveFile);
    Trigger(F, "mnuSaveAs");
    EXPECT_TRUE(FolderEntries().isEmpty());
    // No file has been named yet, so the first dialog starts without a name. The cancelled attempt
    // must not leave one behind either.
    EXPECT_EQ(Script.Requests()[0].FileName, "");

    Script.SaveFile(PathOf("kept.haw"));
    Trigger(F, "mnuSaveAs");
    Script.Cancel(TUiAsk::uaSaveFile);
    Trigger(F, "mnuSaveAs");
    ASSERT_EQ(Script.Requests().size(), 3u);
    // The third dialog offers the name from the second, which was the save that went through.
    EXPECT_EQ(Script.Requests()[2].FileName, PathOf("kept.haw"));
}

// Writing fails at each step: the file that was there keeps its content and no temporary file
// is left beside it.
TEST_F(TFileCommandTest, SaveFailingOverAnExistingFileKeepsIt) {
    const std::pair<TFileStep, const char*> Steps[] = {
        {TFileStep::fsCreate, "create"},
        {TFileStep::fsWrite, "write"},
        {TFileStep::fsFlush, "flush"},
        {TFileStep::fsRename, "rename"},
    };
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load("new content");
    const QString Path = WriteFile("letter.haw", "\xEF\xBB\xBFold content");
    for (const auto& [Step, Name] : Steps) {
        SCOPED_TRACE(Name);
        Script.Clear();
        // The hook returns an error number for the step under test and 0 for the others, which
        // lets them go ahead. The save thus gets as far as that step and fails there as on a full
        // disk.
        SetFileFaultForTesting([Step = Step](TFileStep At) { return At == Step ? ENOSPC : 0; });
        Script.SaveFile(Path);
        Trigger(F, "mnuSaveAs");
        // Switched off before the checks, so an ASSERT that ends the test leaves no fault set.
        SetFileFaultForTesting({});
        ASSERT_EQ(Script.Warnings().size(), 1);
        EXPECT_THAT(Script.Warnings()[0].toStdString(), StartsWith(SaveFailed.toStdString()));
        EXPECT_THAT(Script.Warnings()[0].toStdString(), HasSubstr("No space left on device"));
        // The old content must survive a failure at any of the four steps, including the rename,
        // by which time the new content has already been written beside it.
        EXPECT_EQ(ReadFile(Path), "\xEF\xBB\xBFold content");
        EXPECT_EQ(FolderEntries(), QStringList{"letter.haw"});
        EXPECT_EQ(Probe::Document(F).Text(), "new content");
    }
    // The same save without a fault goes through, which shows that the failures above came from
    // the hook and not from the path.
    Script.Clear();
    Script.SaveFile(Path);
    Trigger(F, "mnuSaveAs");
    EXPECT_TRUE(Script.Warnings().isEmpty());
    EXPECT_EQ(ReadFile(Path), "\xEF\xBB\xBFnew content");
}

TEST_F(TFileCommandTest, SaveIntoAMissingFolderFails) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load("x");
    const QString Path = PathOf("no/such/folder.haw");
    Script.SaveFile(Path);
    Trigger(F, "mnuSaveAs");
    ASSERT_EQ(Script.Warnings().size(), 1);
    EXPECT_THAT(Script.Warnings()[0].toStdString(), StartsWith(SaveFailed.toStdString()));
    // The missing folders are not created on the way.
    EXPECT_FALSE(QFile::exists(Path));
}

// ---------------------------------------------------------------------------------------------
// Clipboard commands

TEST_F(TFileCommandTest, CommandsThatNeedASelectionRefuseWithoutOne) {
    const std::pair<const char*, const char*> Rows[] = {
        {"mnuCut", "You must select some text to cut to the clipboard."},
        {"mnuCopy", "You must select some text to copy to the clipboard."},
        {"mnuDelete", "You must select some text to delete."},
    };
    TfrmMain& F = FormWithHistory("some text");
    // A known clipboard text, so a refused Cut or Copy that still touched the clipboard would
    // show.
    QGuiApplication::clipboard()->setText("before");
    for (const auto& [Action, Warning] : Rows) {
        SCOPED_TRACE(Action);
        Script.Clear();
        // Equal ends put the caret at 4 without a selection.
        Select(F, 4, 4);
        Trigger(F, Action);
        EXPECT_EQ(Script.Warnings(), QStringList{Warning});
        EXPECT_EQ(Probe::Document(F).Text(), "some text");
        EXPECT_EQ(Probe::Document(F).History(), QStringList{"earlier"});
        EXPECT_EQ(Clipboard(), "before");
    }
}

TEST_F(TFileCommandTest, CutMovesTheSelectionToTheClipboardAndUndoBringsItBack) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QString::fromUtf8("one\r\ntw\xC3\xB6 three"));
    Select(F, 2, 7);
    Trigger(F, "mnuCut");
    EXPECT_EQ(Clipboard(), QString::fromUtf8("e\ntw\xC3\xB6"));
    EXPECT_EQ(Probe::Document(F).Text(), "on three");
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 8 bytes");
    EXPECT_TRUE(Probe::UndoTimer(F).isActive()) << "the edit counts as a change";
    // The cut is still pending when Undo runs, so Undo has to take it back without waiting for the
    // timer.
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), QString::fromUtf8("one\r\ntw\xC3\xB6 three"));
    EXPECT_TRUE(Script.Warnings().isEmpty());
}

TEST_F(TFileCommandTest, CopyLeavesTextAndHistoryAlone) {
    TfrmMain& F = FormWithHistory("copy me");
    Select(F, 5, 7);
    Trigger(F, "mnuCopy");
    EXPECT_EQ(Clipboard(), "me");
    EXPECT_EQ(Probe::Document(F).Text(), "copy me");
    EXPECT_EQ(Probe::Document(F).History(), QStringList{"earlier"});
    // A copy is no edit, so it must not start the timer that would store a step.
    EXPECT_FALSE(Probe::UndoTimer(F).isActive());
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 2 bytes selected");
}

struct TPasteRow {
    const char* Name;
    // Editor positions, where equal values mean a caret without a selection.
    int From, To; // selection before
    QString Clip;
    QString After;
};

TEST_F(TFileCommandTest, PasteReplacesTheSelectionOrInsertsAtTheCaretAndIsUndoable) {
    // Pasted CR, LF and CR LF all come out as CR LF. In the second row positions 1 to 5 cover
    // "bcde", so "-" leaves "a-f".
    const TPasteRow Rows[] = {
        {"at the caret", 3, 3, "XY", "abcXYdef"},
        {"over a selection", 1, 5, "-", "a-f"},
        {"CR LF line breaks", 3, 3, "1\r\n2", "abc1\r\n2def"},
        {"LF line breaks", 3, 3, "1\n2\n", "abc1\r\n2\r\ndef"},
        {"CR line breaks", 0, 0, "x\ry", "x\r\nyabcdef"},
    };
    TfrmMain& F = MakeForm();
    for (const TPasteRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Script.Clear();
        Probe::Document(F).Load("abcdef");
        QGuiApplication::clipboard()->setText(Row.Clip);
        Select(F, Row.From, Row.To);
        Trigger(F, "mnuPaste");
        EXPECT_EQ(Probe::Document(F).Text(), Row.After);
        EXPECT_EQ(Probe::BytesPanel(F)->text(),
                  QStringLiteral(" %1 bytes").arg(Row.After.toUtf8().size()));
        // A single Undo has to restore the text, so removing the selection and inserting the
        // clipboard count as one step.
        Trigger(F, "mnuUndo");
        EXPECT_EQ(Probe::Document(F).Text(), "abcdef");
        EXPECT_TRUE(Script.Warnings().isEmpty());
    }
}

TEST_F(TFileCommandTest, PasteWithoutTextOnTheClipboardRefuses) {
    TfrmMain& F = FormWithHistory("abc");
    for (const bool Image : {false, true}) {
        SCOPED_TRACE(Image ? "an image" : "nothing");
        Script.Clear();
        if (Image) {
            // The clipboard takes ownership of the data object, so it is not deleted here.
            auto* Data = new QMimeData;
            Data->setImageData(QImage(4, 4, QImage::Format_RGB32));
            QGuiApplication::clipboard()->setMimeData(Data);
        } else {
            QGuiApplication::clipboard()->clear();
        }
        Trigger(F, "mnuPaste");
        EXPECT_EQ(Script.Warnings(),
                  QStringList{"The clipboard contains no text that can be pasted."});
        EXPECT_EQ(Probe::Document(F).Text(), "abc");
        EXPECT_EQ(Probe::Document(F).History(), QStringList{"earlier"});
    }
}

TEST_F(TFileCommandTest, DeleteRemovesTheSelectionAndIsUndoable) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load("keep this, drop that");
    QGuiApplication::clipboard()->setText("clip");
    // Positions 9 to 20 are ", drop that", which leaves the 9 bytes of "keep this".
    Select(F, 9, 20);
    Trigger(F, "mnuDelete");
    EXPECT_EQ(Probe::Document(F).Text(), "keep this");
    EXPECT_EQ(Clipboard(), "clip") << "Delete does not touch the clipboard";
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 9 bytes");
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), "keep this, drop that");
}

// The edit before a clipboard command and the command's own edit are two steps.
TEST_F(TFileCommandTest, PendingTypingBecomesItsOwnStepBeforeAClipboardEdit) {
    for (const char* Action : {"mnuCut", "mnuPaste", "mnuDelete"}) {
        SCOPED_TRACE(Action);
        TfrmMain& F = MakeActiveForm();
        // Set again for each command, because Cut puts "a" on the clipboard.
        QGuiApplication::clipboard()->setText("P");
        // This text is still waiting for the undo timer when the command runs. Were it not stored
        // first, one Undo would go from "bc" or "Pbc" straight back to the empty text.
        Probe::Editor(F).insertPlainText("abc");
        Select(F, 0, 1);
        Trigger(F, Action);
        EXPECT_NE(Probe::Document(F).Text(), "abc");
        Trigger(F, "mnuUndo");
        EXPECT_EQ(Probe::Document(F).Text(), "abc");
        Trigger(F, "mnuUndo");
        EXPECT_EQ(Probe::Document(F).Text(), "");
        EXPECT_TRUE(Script.Warnings().isEmpty());
    }
}

TEST_F(TFileCommandTest, SelectAllShowsTheWholeCountAsSelected) {
    TfrmMain& F = MakeForm();
    Trigger(F, "mnuSelectAll");
    // With nothing to select the panel keeps the plain count instead of "0 bytes selected".
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 0 bytes");
    Probe::Document(F).Load(QString::fromUtf8("a\r\n\xC3\xA9"));
    Trigger(F, "mnuSelectAll");
    EXPECT_EQ(Probe::Editor(F).textCursor().selectionStart(), 0);
    // One byte for "a", two for the CR LF break and two for the accented letter make 5, though the
    // selection spans just three editor positions.
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 5 bytes selected");
    EXPECT_TRUE(Script.Requests().empty());
}

// ---------------------------------------------------------------------------------------------
// The file named on the command line

TEST_F(TFileCommandTest, StartupFileOpensAsOpenDoesWithoutAnyQuestion) {
    TfrmMain& F = MakeForm();
    const QString Path = WriteFile("given.haw", "\xEF\xBB\xBFline 1\nline 2");
    // No answer is scripted, as the window must open the file without asking anything.
    F.OpenFileAtStartup(Path);
    EXPECT_TRUE(Script.Requests().empty());
    EXPECT_EQ(Probe::Document(F).Text(), "line 1\r\nline 2");
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
    EXPECT_TRUE(CaretAtStart(F));
    // The Open dialog then starts at that file.
    Script.Yes();
    // Cancelled, since the name the dialog was offered is all the test needs from it.
    Script.Cancel(TUiAsk::uaOpenFile);
    Trigger(F, "mnuOpen");
    ASSERT_EQ(Script.Requests().size(), 2u);
    EXPECT_EQ(Script.Requests()[1].FileName, Path);
}

TEST_F(TFileCommandTest, StartupFileThatCannotBeReadLeavesTheEditorEmpty) {
    TfrmMain& F = MakeForm();
    // 0xE9 announces a three-byte character but a "t" follows, so the very first byte, at offset
    // 0, is the one reported.
    const QString Path = WriteFile("latin1.txt", "\xE9t\xE9");
    F.OpenFileAtStartup(Path);
    EXPECT_EQ(Script.Warnings(),
              QStringList{ReadFailed + Path +
                          ": the file is not valid UTF-8 (invalid byte at offset 0)"});
    EXPECT_EQ(Probe::Document(F).Text(), "");
    F.OpenFileAtStartup(PathOf("missing.haw"));
    // The warnings add up over the test, so the one for the missing file is the second. Its reason
    // comes from the system, and the check stops after the path.
    ASSERT_EQ(Script.Warnings().size(), 2);
    EXPECT_THAT(Script.Warnings()[1].toStdString(),
                StartsWith((ReadFailed + PathOf("missing.haw") + ": ").toStdString()));
}

} // namespace
} // namespace haw::test
