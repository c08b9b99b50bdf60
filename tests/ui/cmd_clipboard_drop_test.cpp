// What the editor puts on the clipboard (the hint for clipboard histories, the option that clears
// it again) and what dropping on the window does, through the window with the UI seam answering.
#include "main_form_probe.h"
#include "notes/envelope.h"
#include "ui/clipboard_guard.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QUrl>
#include <functional>
#include <gmock/gmock.h>

namespace haw::test {
namespace {

using ::testing::StartsWith;

QClipboard& Clipboard() {
    return *QGuiApplication::clipboard();
}

const QMimeData& ClipboardData() {
    const QMimeData* Data = Clipboard().mimeData();
    // An exception fails the test with a clear message, where using a null pointer would end the
    // whole run.
    if (Data == nullptr)
        throw std::logic_error("the clipboard has no data object");
    return *Data;
}

// Empty once the clipboard is cleared (it may then hold no data object at all).
QStringList ClipboardFormats() {
    const QMimeData* Data = Clipboard().mimeData();
    return Data ? Data->formats() : QStringList();
}

// What clearing leaves: an empty text, still marked for clipboard histories.
bool ClearedByUs() {
    // An empty text alone is not enough: Clipboard().clear() leaves that too. The list of formats
    // must match as well, which tells the window's own clearing from a clipboard that just happens
    // to be empty.
    return Clipboard().text().isEmpty() &&
           ClipboardFormats() == QStringList({"text/plain", PasswordManagerHint});
}

QTimer& ClearTimer(TfrmMain& F) {
    auto* Timer = F.findChild<QTimer*>(QStringLiteral("ClipboardTimer"));
    if (Timer == nullptr)
        throw std::logic_error("the window has no ClipboardTimer");
    return *Timer;
}

// As the event loop would after 30 seconds.
void Fire(QTimer& Timer) {
    // The direct connection runs the handler before this returns, so tests need neither a wait nor
    // an event loop. The signal is raised without the timer's own expiry, so the timer does not
    // stop by itself, and it works on a timer that is not running, which the tests use for a late
    // tick.
    QMetaObject::invokeMethod(&Timer, "timeout", Qt::DirectConnection);
}

// Sealed once and then shared, so the text loaded into the editor and the text it is compared with
// are the same note.
const QString& ScrambledNote() {
    static const QString Note =
        QString::fromStdString(SealNote(ToBytes("meet at nine"), "", 0, "aes-256-gcm"));
    return Note;
}

// ---------------------------------------------------------------------------------------------
// The hint

struct TCopyRoute {
    const char* Name;
    std::function<void(TfrmMain&)> Run;
    // True when the route takes the text out of the editor. The test loads the text again for
    // every case because of this.
    bool Removes; // Cut
};

// The rows that call the editor directly, and the one that uses the keyboard, do not trigger a
// menu item. They hold the marking to every way out of the editor, so it cannot live in the menu
// commands alone.
const TCopyRoute CopyRoutes[] = {
    {"Edit > Copy", [](TfrmMain& F) { Trigger(F, "mnuCopy"); }, false},
    {"Edit > Cut", [](TfrmMain& F) { Trigger(F, "mnuCut"); }, true},
    {"the editor's own copy (its context menu)", [](TfrmMain& F) { Probe::Editor(F).copy(); },
     false},
    {"the editor's own cut (its context menu)", [](TfrmMain& F) { Probe::Editor(F).cut(); }, true},
    {"Ctrl+C in the editor",
     [](TfrmMain& F) { QTest::keyClick(&Probe::Editor(F), Qt::Key_C, Qt::ControlModifier); },
     false},
};

TEST_F(TMainFormTest, CopiedPlainTextIsMarkedSecretAndANoteIsNot) {
    struct TTextRow {
        const char* Name;
        QString Text;
        bool Marked;
    };
    const TTextRow Texts[] = {
        {"plain text", QStringLiteral("the spare key is under the mat"), true},
        {"plain text over two lines", QStringLiteral("alarm\r\ncode 1234"), true},
        {"a note", ScrambledNote(), false},
        {"a note after blank lines", QStringLiteral("\r\n  \r\n") + ScrambledNote(), false},
    };
    TfrmMain& F = MakeActiveForm();
    for (const TCopyRoute& Route : CopyRoutes) {
        for (const TTextRow& Row : Texts) {
            SCOPED_TRACE(std::string(Route.Name) + ", " + Row.Name);
            // Starts every case from an empty clipboard, so a copy that did nothing cannot pass on
            // the text of the case before.
            Clipboard().clear();
            Probe::Document(F).Load(Row.Text);
            Probe::Editor(F).selectAll();
            Route.Run(F);
            const QMimeData& Data = ClipboardData();
            // Plain text only, with LF line breaks as Qt's own copy gives.
            EXPECT_EQ(Data.text(), QString(Row.Text).replace(QStringLiteral("\r\n"), "\n"));
            EXPECT_FALSE(Data.hasHtml());
            EXPECT_EQ(Data.hasFormat(PasswordManagerHint), Row.Marked);
            if (Row.Marked) {
                EXPECT_EQ(Data.data(PasswordManagerHint), "secret");
                // The whole list is compared, so any additional format, such as rich text, would
                // fail here even if the marking itself is right.
                EXPECT_EQ(Data.formats(), QStringList({"text/plain", PasswordManagerHint}));
            } else {
                EXPECT_EQ(Data.formats(), QStringList{"text/plain"});
            }
            // All the text was selected, so Cut must leave nothing and Copy must leave everything.
            EXPECT_EQ(Probe::Document(F).Text().isEmpty(), Route.Removes);
            EXPECT_TRUE(Script.Warnings().isEmpty());
        }
    }
}

TEST_F(TMainFormTest, ASelectionIsMarkedByWhatItHoldsNotByTheWholeText) {
    TfrmMain& F = MakeForm();
    // A line of plain text copied out of a note is still a secret's neighbour: marked.
    Probe::Document(F).Load(ScrambledNote());
    // Ten characters are only a piece of the note. On their own they are not a note, so they are
    // treated like any other plain text.
    Select(F, 0, 10);
    Trigger(F, "mnuCopy");
    EXPECT_TRUE(ClipboardData().hasFormat(PasswordManagerHint));
    // A whole note copied out of plain text around it travels unmarked.
    Probe::Document(F).Load(QStringLiteral("see below\r\n") + ScrambledNote());
    // "see below" takes positions 0 to 8 and the line break is 9, so the note starts at 10.
    // characterCount() includes the separator Qt keeps at the end of a document, hence the 1 taken
    // off to stop at the last real position.
    Select(F, 10, Probe::Editor(F).document()->characterCount() - 1);
    Trigger(F, "mnuCopy");
    EXPECT_FALSE(ClipboardData().hasFormat(PasswordManagerHint));
}

// ---------------------------------------------------------------------------------------------
// Clearing after 30 seconds

class TClearClipboardTest : public TMainFormTest {
protected:
    // A window with the option as given, holding "secret words" with "secret" copied.
    TfrmMain& CopiedWith(bool ClearOn) {
        // Written before the window is made, since that is when the option is read. With ClearOn
        // false no file is written and the default applies, which is off.
        if (ClearOn)
            WriteIni("[Clipboard]\nClearCopiedText=1\n");
        TfrmMain& F = MakeForm();
        Probe::Document(F).Load(QStringLiteral("secret words"));
        Select(F, 0, 6);
        // Cleared first, so the text checked below can only have come from this copy.
        Clipboard().clear();
        Trigger(F, "mnuCopy");
        EXPECT_EQ(Clipboard().text(), "secret");
        return F;
    }
};

TEST_F(TClearClipboardTest, OurTextGoesWhenTheTimeIsUp) {
    for (const bool Cut : {false, true}) {
        SCOPED_TRACE(Cut ? "Cut" : "Copy");
        WriteIni("[Clipboard]\nClearCopiedText=1\n");
        TfrmMain& F = MakeForm();
        Probe::Document(F).Load(QStringLiteral("secret words"));
        Select(F, 0, 6);
        // CopiedWith always uses Copy, so this test sets up its window itself to be able to cut as
        // well.
        Trigger(F, Cut ? "mnuCut" : "mnuCopy");
        QTimer& Timer = ClearTimer(F);
        ASSERT_TRUE(Timer.isActive());
        EXPECT_EQ(Timer.interval(), 30000);
        EXPECT_TRUE(Timer.isSingleShot());
        Fire(Timer);
        EXPECT_TRUE(ClearedByUs()) << ClipboardFormats().join(u',').toStdString();
        // Fire does not stop the timer, so finding it stopped means that the window did so when it
        // cleared the clipboard.
        EXPECT_FALSE(Timer.isActive());
    }
}

TEST_F(TClearClipboardTest, AnotherCopyStartsTheTimeAfresh) {
    TfrmMain& F = CopiedWith(true);
    QTimer& Timer = ClearTimer(F);
    // Positions 7 to 12 are "words". This second copy replaces the first on the clipboard, and the
    // window must not take its own change for somebody else's, which would stop the countdown as
    // in the next test.
    Select(F, 7, 12);
    Trigger(F, "mnuCopy");
    EXPECT_TRUE(Timer.isActive());
    Fire(Timer);
    EXPECT_TRUE(ClearedByUs()) << "the second copy is ours too";
}

TEST_F(TClearClipboardTest, SomethingCopiedMeanwhileIsLeftAlone) {
    TfrmMain& F = CopiedWith(true);
    QTimer& Timer = ClearTimer(F);
    Clipboard().setText(QStringLiteral("from another program"));
    // No event loop runs between setText and this check, so the window stops the countdown as soon
    // as the clipboard changes.
    EXPECT_FALSE(Timer.isActive());
    Fire(Timer); // even a late tick must not clear it
    EXPECT_EQ(Clipboard().text(), "from another program");
    FForm.reset();
    EXPECT_EQ(Clipboard().text(), "from another program") << "nor does leaving";
}

TEST_F(TClearClipboardTest, OurTextGoesWhenTheProgramEnds) {
    CopiedWith(true);
    // The timer has not fired, so the 30 seconds do not matter here: the copied text must be gone
    // by the time the window is closed and destroyed.
    FForm->close();
    FForm.reset();
    EXPECT_TRUE(ClearedByUs());
}

TEST_F(TClearClipboardTest, NothingHappensWhileTheOptionIsOff) {
    TfrmMain& F = CopiedWith(false);
    QTimer& Timer = ClearTimer(F);
    EXPECT_FALSE(Timer.isActive());
    // The tick is forced although nothing was started, so the handler too must leave the text
    // alone while the option is off.
    Fire(Timer);
    EXPECT_EQ(Clipboard().text(), "secret");
    FForm->close();
    FForm.reset();
    EXPECT_EQ(Clipboard().text(), "secret");
    EXPECT_TRUE(ClipboardData().hasFormat(PasswordManagerHint)) << "the hint is not optional";
}

TEST_F(TClearClipboardTest, TurningTheOptionOffStopsTheCountdown) {
    TfrmMain& F = CopiedWith(true);
    // The option was loaded as on, so one trigger turns it off. The text copied before that then
    // stays, even if a tick still arrives.
    Trigger(F, "mnuClearClipboard");
    EXPECT_FALSE(ClearTimer(F).isActive());
    Fire(ClearTimer(F));
    EXPECT_EQ(Clipboard().text(), "secret");
}

TEST_F(TClearClipboardTest, TheOptionIsSavedAndLoaded) {
    TfrmMain& F = MakeForm();
    QAction& Item = *F.findChild<QAction*>("mnuClearClipboard");
    EXPECT_FALSE(Item.isChecked()) << "off by default";
    EXPECT_FALSE(Probe::Data(F).ClearCopiedText);

    Item.trigger();
    EXPECT_TRUE(Item.isChecked());
    EXPECT_TRUE(StoredSettings().ClearCopiedText) << "written at once";
    FForm->close();
    FForm.reset();

    TfrmMain& Again = MakeForm();
    EXPECT_TRUE(Again.findChild<QAction*>("mnuClearClipboard")->isChecked());
    // A copy in the second window shows that the loaded value reaches the countdown and not just
    // the check mark in the menu.
    Probe::Document(Again).Load(QStringLiteral("abc"));
    Select(Again, 0, 3);
    Trigger(Again, "mnuCopy");
    EXPECT_TRUE(ClearTimer(Again).isActive()) << "the loaded option is in effect";

    Again.findChild<QAction*>("mnuClearClipboard")->trigger();
    EXPECT_FALSE(StoredSettings().ClearCopiedText);
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

class TDropTest : public TMainFormTest {
protected:
    // Truncating lets a test write the same name again on its next pass. The file is closed when
    // File goes out of scope, so its contents are complete before the path is used.
    [[nodiscard]] QString WriteFile(const QString& Name, const QByteArray& Data) const {
        const QString Path = QDir(FFolder.path()).filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(File.write(Data), Data.size());
        return Path;
    }

    // Enter, move and drop at At, as a drag from another program delivers them; then the event
    // loop runs what the drop left for it.
    static bool Drop(QWidget& Target, const QMimeData& Data, QPoint At) {
        const Qt::DropActions Offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent Enter(At, Offered, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Target, &Enter);
        QDragMoveEvent Move(At, Offered, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Target, &Move);
        QDropEvent Dropped(At, Offered, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Target, &Dropped);
        QCoreApplication::processEvents();
        // True only if both the enter and the drop were accepted. The answer to the move is not
        // counted.
        return Enter.isAccepted() && Dropped.isAccepted();
    }
    static bool DropFile(QWidget& Target, const QString& Path) {
        QMimeData Data;
        Data.setUrls({QUrl::fromLocalFile(Path)});
        // File managers offer the path as text too; it must not be typed in.
        Data.setText(QUrl::fromLocalFile(Path).toString());
        // Near the top left corner. For a file the place does not matter, unlike for text.
        return Drop(Target, Data, QPoint(10, 10));
    }
};

struct TDropTarget {
    const char* Name;
    std::function<QWidget&(TfrmMain&)> Widget;
};

// The editor's drag events arrive at its viewport, not at the editor itself, so that is the widget
// to send them to. Dropping on the window must give the same result.
const TDropTarget DropTargets[] = {
    {"the editor", [](TfrmMain& F) -> QWidget& { return *Probe::Editor(F).viewport(); }},
    {"the window", [](TfrmMain& F) -> QWidget& { return F; }},
};

TEST_F(TDropTest, ADroppedFileOpensAsOpenDoesAfterItsQuestion) {
    for (const TDropTarget& Target : DropTargets) {
        SCOPED_TRACE(Target.Name);
        // The file starts with a UTF-8 byte order mark, which must not reach the text. It is not
        // counted either: 8 + 2 + 8 bytes make the 18 shown in the panel.
        const QString Path = WriteFile("dropped.txt", "\xEF\xBB\xBFline one\r\nline two");

        Script.Clear();
        TfrmMain& F = MakeActiveForm();
        // A step of history, so a test sees it kept or replaced.
        Probe::Document(F).Load("earlier");
        // Replace, unlike Load, puts the earlier text into the history, which gives the list with
        // "earlier" that answering No must keep and answering Yes must empty.
        Probe::Document(F).Replace(QStringLiteral("unsaved"));
        Script.No();
        // The drop counts as accepted even when the question is answered with No, because the
        // question comes after the drop has been taken.
        EXPECT_TRUE(DropFile(Target.Widget(F), Path));
        ASSERT_EQ(Script.Requests().size(), 1u);
        EXPECT_EQ(Script.Requests()[0].Kind, TUiAsk::uaConfirm);
        EXPECT_EQ(Script.Requests()[0].Text,
                  "Replace existing text with the contents of the selected file?");
        EXPECT_EQ(Probe::Document(F).Text(), "unsaved");
        EXPECT_EQ(Probe::Document(F).History(), QStringList{"earlier"});

        Script.Clear();
        Script.Yes();
        EXPECT_TRUE(DropFile(Target.Widget(F), Path));
        EXPECT_EQ(Script.Requests().size(), 1u) << "the question, and no file dialog";
        EXPECT_EQ(Probe::Document(F).Text(), "line one\r\nline two");
        EXPECT_TRUE(Probe::Document(F).History().isEmpty());
        EXPECT_FALSE(Probe::UndoTimer(F).isActive()) << "settled, as after Open";
        EXPECT_EQ(Probe::BytesPanel(F)->text(), " 18 bytes");

        // An empty editor has nothing to lose: no question.
        Script.Clear();
        Probe::Document(F).Load(QString());
        EXPECT_TRUE(DropFile(Target.Widget(F), Path));
        EXPECT_TRUE(Script.Requests().empty());
        EXPECT_EQ(Probe::Document(F).Text(), "line one\r\nline two");
    }
}

TEST_F(TDropTest, ADroppedFileThatCannotBeReadShowsOpensMessage) {
    // A single 0xE9 at the end is "é" in Latin-1 but an incomplete sequence in UTF-8. The other
    // path names a file that does not exist, so both a failed decoding and a failed opening are
    // covered.
    const QString Bad = WriteFile("latin1.txt", "caf\xE9");
    const QString Missing = QDir(FFolder.path()).filePath("gone.txt");
    for (const QString& Path : {Bad, Missing}) {
        SCOPED_TRACE(Path.toStdString());
        Script.Clear();
        TfrmMain& F = MakeActiveForm();
        // There must be text here, both for the question answered with Yes to come up and to show
        // that a failed read leaves the old text in place.
        Probe::Document(F).Load(QStringLiteral("keep"));
        Script.Yes();
        DropFile(*Probe::Editor(F).viewport(), Path);
        ASSERT_EQ(Script.Warnings().size(), 1);
        // Only the start is compared, so what follows the path may differ between the two
        // failures.
        EXPECT_THAT(Script.Warnings()[0].toStdString(),
                    StartsWith("The file could not be read: " + Path.toStdString()));
        EXPECT_EQ(Probe::Document(F).Text(), "keep");
    }
}

TEST_F(TDropTest, DroppedTextGoesInWhereItFallsAsTypingWould) {
    TfrmMain& F = MakeActiveForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    Probe::Document(F).Load(QStringLiteral("abcdef"));
    QTextCursor At = Editor.textCursor();
    At.setPosition(3);
    // Between "c" and "d". cursorRect is in the viewport's coordinates, and the drop goes to the
    // viewport, so the point needs no conversion.
    const QPoint Point = Editor.cursorRect(At).center();
    QMimeData Data;
    Data.setText(QStringLiteral("XY"));
    // The rich text is offered as well, but only the plain "XY" may go in.
    Data.setHtml(QStringLiteral("<b>XY</b>"));
    EXPECT_TRUE(Drop(*Editor.viewport(), Data, Point));
    EXPECT_EQ(Probe::Document(F).Text(), "abcXYdef");
    EXPECT_TRUE(Script.Requests().empty());
    EXPECT_TRUE(Probe::UndoTimer(F).isActive()) << "a change like typing, recorded on a pause";
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 8 bytes");
    // Undo comes while the timer is still running, so it has to deal with a change that has not
    // been recorded yet and still return to "abcdef".
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), "abcdef");
}

} // namespace
} // namespace haw::test
