// The editor state: status panels, the undo history, and the keys the window takes from the
// editor.
#include "common/utf8.h"
#include "main_form_probe.h"
#include "notes/envelope.h"
#include "session/raw_text.h"
#include "ui/document_text.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>
#include <vector>

namespace haw::test {
namespace {

// Fires the undo timer through its signal, as the event loop would after 800 ms.
void Pause(TfrmMain& F) {
    QTimer& Timer = Probe::UndoTimer(F);
    ASSERT_TRUE(Timer.isActive()) << "no change started the timer";
    QMetaObject::invokeMethod(&Timer, "timeout", Qt::DirectConnection);
}

QString Text(TfrmMain& F) {
    return Probe::Editor(F).toPlainText();
}

// Key presses carrying any text, as a keyboard layout sends them (QTest only types ASCII); a
// surrogate pair is one key.
void TypeText(THawNoteEdit& Editor, const QString& Text) {
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const qsizetype Length = Text[I].isHighSurrogate() ? 2 : 1;
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, Text.mid(I, Length));
        QApplication::sendEvent(&Editor, &Press);
        QKeyEvent Release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, Text.mid(I, Length));
        QApplication::sendEvent(&Editor, &Release);
        I += Length - 1;
    }
}

QString Note(std::string_view Kdf) {
    return QString::fromStdString(StartBanner() + "\r\n" +
                                  FormatHeader(2, "aes-256-gcm", Kdf, 600000, 256) +
                                  "\r\nsalt=AAAA nonce=AAAA\r\nAAAA\r\n" + EndBanner() + "\r\n");
}

// ---------------------------------------------------------------------------------------------
// Status panels

struct TCountRow {
    const char* Name;
    QString Text;
    const char* Panel;
};

TEST_F(TMainFormTest, BytePanelCountsUtf8WithCrLfLineBreaks) {
    const TCountRow Rows[] = {
        {"empty", "", " 0 bytes"},
        {"one letter", "a", " 1 byte"},
        {"one e-acute", QString::fromUtf8("\xC3\xA9"), " 2 bytes"},
        {"CR LF between two lines", "a\r\nb", " 4 bytes"},
        {"LF between two lines", "a\nb", " 4 bytes"},
        {"CR between two lines", "a\rb", " 4 bytes"},
        {"blank line", "\r\n", " 2 bytes"},
        {"euro sign", QString::fromUtf8("\xE2\x82\xAC"), " 3 bytes"},
        {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80"), " 4 bytes"},
        {"no-break space", QString::fromUtf8("a\xC2\xA0"), " 3 bytes"},
        {"tab", "\t", " 1 byte"},
        {"twelve", "hello world!", " 12 bytes"},
    };
    TfrmMain& F = MakeForm();
    for (const TCountRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Probe::Document(F).Load(Row.Text);
        EXPECT_EQ(Probe::BytesPanel(F)->text(), Row.Panel);
        EXPECT_EQ(Probe::TypePanel(F)->text(), " Normal Text");
        EXPECT_EQ(static_cast<std::size_t>(Probe::Document(F).Bytes()),
                  Probe::Document(F).Utf8().size());
    }
}

TEST_F(TMainFormTest, ByteCountStaysExactThroughEveryKindOfEdit) {
    TfrmMain& F = MakeForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    const auto Check = [&](const char* Step) {
        EXPECT_EQ(Probe::Document(F).Bytes(),
                  static_cast<std::int64_t>(Probe::Document(F).Utf8().size()))
            << Step;
    };
    const auto Cursor = [&](int From, int To) {
        QTextCursor C(Editor.document());
        C.setPosition(From);
        C.setPosition(To, QTextCursor::KeepAnchor);
        return C;
    };
    // Typed one key at a time, as a keyboard layout with these characters would send them.
    const auto Type = [&](const QString& Text) {
        for (const QChar C : Text)
            QTest::sendKeyEvent(QTest::Click, &Editor, Qt::Key_A, QString(C), Qt::NoModifier);
    };
    Check("empty");
    Type(QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    Check("typed non-ASCII");
    QTest::keyClick(&Editor, Qt::Key_Return);
    Editor.insertPlainText(QString::fromUtf8("\xF0\x9F\x98\x80"));
    Type(" two");
    Check("second line");
    Editor.insertPlainText(QString::fromUtf8("\n\xC3\xA9\xC3\xA9\n\n\xE2\x82\xAC\r\nend"));
    Check("pasted lines");
    Cursor(2, 12).removeSelectedText();
    Check("deleted across a line break");
    Cursor(0, 1).insertText(QString::fromUtf8("\xC3\xA9\n\xC3\xA9"));
    Check("replaced a character by two lines");
    QTest::keyClick(&Editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&Editor, Qt::Key_Delete);
    QTest::keyClick(&Editor, Qt::Key_Delete);
    Check("deleted forward, joining lines");
    QTest::keyClick(&Editor, Qt::Key_End, Qt::ControlModifier);
    for (int I = 0; I < 6; ++I)
        QTest::keyClick(&Editor, Qt::Key_Backspace);
    Check("deleted backward");
    Probe::Document(F).Load(QString::fromUtf8("\xE2\x82\xAC\r\n\r\nx"));
    Check("replaced the whole text");
    Cursor(0, Editor.document()->characterCount() - 1).removeSelectedText();
    Check("deleted everything");
    EXPECT_EQ(Probe::Document(F).Bytes(), 0);
}

TEST_F(TMainFormTest, BytePanelCountsTheSelectionWithoutASingularForm) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QString::fromUtf8("a\xC3\xA9\r\nb"));
    Select(F, 0, 1);
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 1 bytes selected");
    Select(F, 1, 2);
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 2 bytes selected");
    Select(F, 1, 4);
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 5 bytes selected") << "a line break is CR LF";
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Normal Text");
    Select(F, 2, 2);
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 6 bytes");
}

TEST_F(TMainFormTest, KindPanelDescribesTheWholeText) {
    const std::pair<QString, const char*> Rows[] = {
        {Note(KdfPbkdf2), " Encrypted Text"},
        {Note(KdfNone), " Scrambled Text"},
        {Note("NONE"), " Scrambled Text"},
        {"\r\n  \r\n\t\r\n" + Note(KdfNone), " Scrambled Text"},
        {QString::fromStdString(StartBanner()), " Encrypted Text"},
        {QString::fromStdString(StartBanner() + "\r\n \t \r\n\r\nHAW/2/aes-256-gcm/none/0/256"),
         " Scrambled Text"},
        {"Dear Ana,\r\n" + Note(KdfNone), " Normal Text"},
        {"plain", " Normal Text"},
    };
    TfrmMain& F = MakeForm();
    for (const auto& [Value, Kind] : Rows) {
        SCOPED_TRACE(Value.toStdString());
        Probe::Document(F).Load(Value);
        EXPECT_EQ(Probe::TypePanel(F)->text(), Kind);
        const TTextKind Whole = ClassifyText(Probe::Document(F).Utf8());
        EXPECT_EQ(Probe::Document(F).IsNote(), Whole != TTextKind::tkPlain);
        // With part of it selected the panel still speaks of the whole text.
        Select(F, 0, 3);
        EXPECT_EQ(Probe::TypePanel(F)->text(), Kind);
    }
}

TEST_F(TMainFormTest, PastingANoteChangesTheKindAtOnce) {
    TfrmMain& F = MakeForm();
    Probe::Editor(F).insertPlainText(Note(KdfPbkdf2));
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Encrypted Text");
    EXPECT_TRUE(Probe::UndoTimer(F).isActive());
}

TEST_F(TMainFormTest, StatusFollowsSelectionsMadeWithKeyboardAndMouse) {
    TfrmMain& F = MakeActiveForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    QTest::keyClicks(&Editor, "hello world");
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 11 bytes");
    QTest::keyClick(&Editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&Editor, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 2 bytes selected");

    // A click puts the caret down and drops the selection; a double click selects a word.
    QWidget* Viewport = Editor.viewport();
    const QRect First = Editor.cursorRect(QTextCursor(Editor.document()));
    QTest::mouseClick(Viewport, Qt::LeftButton, {}, First.center() + QPoint(2, 0));
    EXPECT_FALSE(Editor.textCursor().hasSelection());
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 11 bytes");
    QTest::mouseDClick(Viewport, Qt::LeftButton, {}, First.center() + QPoint(2, 0));
    EXPECT_EQ(Editor.textCursor().selectedText(), "hello");
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 5 bytes selected");
}

// ---------------------------------------------------------------------------------------------
// Undo

// Qt gives a line's layout data back after each paint and rebuilds it, for the whole line, to
// place the caret; on a line of megabytes that is seconds for every blink. Long lines holding the
// caret or the selection's other end keep theirs; no other line holds any.
TEST_F(TMainFormTest, OnlyLongLinesHoldingTheCaretOrAnchorKeepTheirLayout) {
    TfrmMain& F = MakeActiveForm();
    const QString Long(5000, u'x');
    Probe::Document(F).Load("short\r\n" + Long + "\r\n" + Long + "\r\nshort");
    THawNoteEdit& Editor = Probe::Editor(F);
    QTextDocument& Document = *Editor.document();
    struct TRow {
        int Anchor, Caret;
        std::vector<bool> Kept;
    };
    const TRow Rows[] = {
        {1, 1, {false, true, false, false}},  {0, 2, {false, false, true, false}},
        {3, 1, {false, true, false, false}},  {1, 2, {false, true, true, false}},
        {0, 0, {false, false, false, false}}, {3, 3, {false, false, false, false}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(testing::Message() << Row.Anchor << " to " << Row.Caret);
        QTextCursor Cursor(&Document);
        Cursor.setPosition(Document.findBlockByNumber(Row.Anchor).position() + 2);
        Cursor.setPosition(Document.findBlockByNumber(Row.Caret).position() + 3,
                           QTextCursor::KeepAnchor);
        Editor.setTextCursor(Cursor);
        Editor.viewport()->repaint();
        std::vector<bool> Kept;
        for (QTextBlock Block = Document.begin(); Block.isValid(); Block = Block.next())
            Kept.push_back(Block.layout()->cacheEnabled());
        EXPECT_EQ(Kept, Row.Kept);
    }
}

TEST_F(TMainFormTest, TypingIsRecordedAfterAPauseAndTakenBackStepByStep) {
    TfrmMain& F = MakeForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    QTest::keyClicks(&Editor, "abc");
    Pause(F);
    QTest::keyClicks(&Editor, "d");
    EXPECT_TRUE(Probe::UndoTimer(F).isActive());

    F.mnuUndoClick(); // within 800 ms of the d
    EXPECT_EQ(Text(F), "abc");
    EXPECT_FALSE(Probe::UndoTimer(F).isActive());
    F.mnuUndoClick();
    EXPECT_EQ(Text(F), "");
    EXPECT_TRUE(Script.Warnings().isEmpty());
    F.mnuUndoClick();
    EXPECT_EQ(Script.Warnings(), QStringList{"No action can be undone at this time."});
    EXPECT_EQ(Text(F), "");
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 0 bytes");
}

TEST_F(TMainFormTest, ABurstOfTypingWithoutAPauseIsOneStep) {
    TfrmMain& F = MakeForm();
    QTest::keyClicks(&Probe::Editor(F), "one two");
    Pause(F);
    EXPECT_EQ(Probe::Document(F).History(), QStringList{""});
    EXPECT_EQ(Probe::Document(F).BaseText(), "one two");
    // A pause with nothing new records nothing.
    Probe::Document(F).PushUndo();
    EXPECT_EQ(Probe::Document(F).History().size(), 1);
}

TEST_F(TMainFormTest, HistoryKeepsTheLast32Steps) {
    TfrmMain& F = MakeForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    QStringList After; // the text after each edit
    for (int I = 1; I <= 40; ++I) {
        QTest::keyClicks(&Editor, QString::number(I % 10));
        After << Text(F);
        Pause(F);
    }
    EXPECT_EQ(Probe::Document(F).History().size(), 32);
    for (int I = 0; I < 32; ++I)
        F.mnuUndoClick();
    EXPECT_EQ(Text(F), After[7]) << "back to the text after the eighth edit";
    EXPECT_TRUE(Script.Warnings().isEmpty());
    F.mnuUndoClick();
    EXPECT_EQ(Script.Warnings(), QStringList{"No action can be undone at this time."});
    EXPECT_EQ(Text(F), After[7]);
}

// Keys and commands edit the text in every way the window offers; after each pause the history
// holds a step, the byte panel counts the text, and Undo walks back through every text exactly.
TEST_F(TMainFormTest, MixedEditsThroughTheWindowComeBackStepByStep) {
    TfrmMain& F = MakeActiveForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    const auto Trigger = [&](const char* Name) {
        F.findChild<QAction*>(QString::fromLatin1(Name))->trigger();
    };
    const auto Caret = [&](int Position) {
        QTextCursor Cursor = Editor.textCursor();
        Cursor.setPosition(Position);
        Editor.setTextCursor(Cursor);
    };
    struct TStep {
        const char* Name;
        std::function<void()> Edits;
    };
    const std::vector<TStep> Steps = {
        {"typing two lines",
         [&] {
             TypeText(Editor, QString::fromUtf8("caf\xC3\xA9 one"));
             QTest::keyClick(&Editor, Qt::Key_Return);
             QTest::keyClicks(&Editor, "two three");
         }},
        {"backspace into the earlier text",
         [&] {
             QTest::keyClicks(&Editor, "xy");
             for (int I = 0; I < 6; ++I)
                 QTest::keyClick(&Editor, Qt::Key_Backspace);
         }},
        {"delete forward and a word back",
         [&] {
             Caret(2);
             QTest::keyClick(&Editor, Qt::Key_Delete);
             QTest::keyClick(&Editor, Qt::Key_Delete);
             Caret(9);
             QTest::keyClick(&Editor, Qt::Key_Backspace, Qt::ControlModifier);
         }},
        {"backspace joining the lines",
         [&] {
             Caret(Editor.document()->findBlockByNumber(1).position());
             QTest::keyClick(&Editor, Qt::Key_Backspace);
         }},
        {"typing over a selection",
         [&] {
             Select(F, 1, 4);
             TypeText(Editor, QString::fromUtf8("\xE2\x82\xAC\xF0\x9F\x98\x80"));
         }},
        {"paste over a selection",
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("pasted\r\nlines\n"));
             Select(F, 0, 2);
             Trigger("mnuPaste");
         }},
        {"cut",
         [&] {
             Select(F, 3, 9);
             Trigger("mnuCut");
         }},
        {"the Delete command",
         [&] {
             Select(F, 0, 1);
             Trigger("mnuDelete");
         }},
        {"select all and type",
         [&] {
             Trigger("mnuSelectAll");
             QTest::keyClicks(&Editor, "end");
         }},
    };
    QStringList Before;
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Before << Text(F);
        Step.Edits();
        ASSERT_NE(Text(F), Before.back());
        EXPECT_EQ(Probe::Document(F).Bytes(), Text(F).replace("\n", "\r\n").toUtf8().size());
        Pause(F);
        ASSERT_EQ(Probe::Document(F).History().size(), Before.size())
            << "every step recorded, none lost";
    }
    QStringList History = Probe::Document(F).History(); // raw: line breaks as U+2029
    for (QString& Earlier : History)
        Earlier.replace(QChar::ParagraphSeparator, u'\n');
    EXPECT_EQ(History, Before);
    for (qsizetype I = Before.size() - 1; I >= 0; --I) {
        SCOPED_TRACE(Steps[static_cast<std::size_t>(I)].Name);
        F.mnuUndoClick();
        EXPECT_EQ(Text(F), Before[I]);
        EXPECT_EQ(Probe::BytesPanel(F)->text(),
                  QStringLiteral(" %1 bytes")
                      .arg(QString(Before[I]).replace("\n", "\r\n").toUtf8().size()));
        EXPECT_EQ(Editor.textCursor().position(), 0);
    }
    EXPECT_TRUE(Script.Warnings().isEmpty());
    F.mnuUndoClick();
    EXPECT_EQ(Script.Warnings(), QStringList{"No action can be undone at this time."});
}

TEST_F(TMainFormTest, TypingAfterAWholeReplacementIsUndoneBackToIt) {
    TfrmMain& F = MakeForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    QTest::keyClicks(&Editor, "before");
    Pause(F);
    Probe::Document(F).PushUndo();
    Probe::Document(F).Replace(QStringLiteral("whole\r\nnew text"));
    Editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&Editor, " and more");
    Pause(F);
    F.mnuUndoClick();
    EXPECT_EQ(Text(F), "whole\nnew text");
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 15 bytes");
    F.mnuUndoClick();
    EXPECT_EQ(Text(F), "before") << "the text the replacement replaced";
    F.mnuUndoClick();
    EXPECT_EQ(Text(F), "") << "the step recorded before the replacement";
    EXPECT_TRUE(Script.Warnings().isEmpty());
}

TEST_F(TMainFormTest, UndoTakesBackAPendingChangeFirst) {
    TfrmMain& F = MakeForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    QTest::keyClicks(&Editor, "abc");
    Pause(F);
    QTest::keyClicks(&Editor, "def");
    F.mnuUndoClick();
    EXPECT_EQ(Text(F), "abc");
    EXPECT_EQ(Probe::Document(F).History(), QStringList{""});
}

TEST_F(TMainFormTest, AWholeReplacementSettlesTheNewTextAndKeepsTheOldOneAsAStep) {
    TfrmMain& F = MakeForm();
    QTest::keyClicks(&Probe::Editor(F), "hello");
    Pause(F);
    // What Encrypt does: record what is pending, then replace the whole text.
    Probe::Document(F).PushUndo();
    Probe::Document(F).Replace(Note(KdfPbkdf2));
    EXPECT_FALSE(Probe::UndoTimer(F).isActive());
    EXPECT_FALSE(Probe::Document(F).Busy());
    EXPECT_EQ(Probe::Document(F).BaseText(), Probe::Editor(F).document()->toRawText());
    EXPECT_EQ(Probe::Editor(F).textCursor().position(), 0);
    EXPECT_FALSE(Probe::Editor(F).textCursor().hasSelection());
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Encrypted Text");
    EXPECT_EQ(Probe::Document(F).History(), (QStringList{QString(), QStringLiteral("hello")}));

    F.mnuUndoClick();
    EXPECT_EQ(Text(F), "hello") << "the text the note replaced";
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Normal Text");
    F.mnuUndoClick();
    EXPECT_EQ(Text(F), "");
    F.mnuUndoClick();
    EXPECT_EQ(Script.Warnings(), QStringList{"No action can be undone at this time."});
}

TEST_F(TMainFormTest, ReplacedLineBreaksSettleInTheEditorsOwnForm) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load("a\r\nb\rc\nd");
    EXPECT_EQ(Probe::Document(F).Text(), "a\r\nb\r\nc\r\nd");
    Probe::Document(F).PushUndo();
    EXPECT_TRUE(Probe::Document(F).History().isEmpty())
        << "the settled text equals the editor's text";
}

TEST_F(TMainFormTest, EditorTextKeepsEveryCharacter) {
    TfrmMain& F = MakeForm();
    const QString Value = QString::fromUtf8("x\xC2\xA0y\xE2\x80\xA8z\tq");
    Probe::Document(F).Load(Value + "\r\n");
    EXPECT_EQ(Probe::Document(F).Text(), Value + "\r\n");
    EXPECT_EQ(Probe::Document(F).Utf8(), (Value + "\r\n").toStdString());
}

// ---------------------------------------------------------------------------------------------
// Menu shortcuts win over the editor

struct TShortcutRow {
    const char* Name;
    QKeySequence Key;
    const char* Action;
};

// Counts the presses of one key that reach a widget (QTest presses the modifiers first).
class TKeyPressCounter : public QObject {
public:
    TKeyPressCounter(QObject* Target, int Key) : FTarget(Target), FKey(Key) {
        Target->installEventFilter(this);
    }
    ~TKeyPressCounter() override { FTarget->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == FKey)
            ++Count;
        return false;
    }

private:
    QObject* FTarget;
    int FKey;
};

// Only commands whose questions go through the UI seam are typed here; a real modal window
// would wait for a user.
TEST_F(TMainFormTest, MenuShortcutsTypedInTheEditorRunTheWindowsCommands) {
    const TShortcutRow Rows[] = {
        {"undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "mnuUndo"},
        {"cut", QKeySequence(Qt::CTRL | Qt::Key_X), "mnuCut"},
        {"copy", QKeySequence(Qt::CTRL | Qt::Key_C), "mnuCopy"},
        {"paste", QKeySequence(Qt::CTRL | Qt::Key_V), "mnuPaste"},
        {"delete", QKeySequence(Qt::CTRL | Qt::Key_Delete), "mnuDelete"},
        {"encrypt", QKeySequence(Qt::CTRL | Qt::Key_E), "mnuEncrypt"},
        {"decrypt", QKeySequence(Qt::CTRL | Qt::Key_D), "mnuDecrypt"},
        {"new", QKeySequence(Qt::CTRL | Qt::Key_N), "mnuNew"},
    };
    TfrmMain& F = MakeActiveForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    ASSERT_EQ(QApplication::focusWidget(), &Editor);
    for (const TShortcutRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Probe::Document(F).Load("hello world");
        Select(F, 0, 5);
        QSignalSpy Triggered(F.findChild<QAction*>(Row.Action), &QAction::triggered);
        const TKeyPressCounter Presses(&Editor, Row.Key[0].key());
        QTest::keyClick(&Editor, Row.Key[0].key(), Row.Key[0].keyboardModifiers());
        EXPECT_EQ(Triggered.count(), 1);
        EXPECT_EQ(Presses.Count, 0) << "the editor must not act on the key itself";
    }
    // Undo with nothing recorded answers with its warning instead of the editor's own undo.
    ASSERT_FALSE(Script.Warnings().isEmpty());
    EXPECT_EQ(Script.Warnings().front(), "No action can be undone at this time.");
}

TEST_F(TMainFormTest, OtherKeysStillReachTheEditor) {
    TfrmMain& F = MakeActiveForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    QTest::keyClicks(&Editor, "ab");
    QTest::keyClick(&Editor, Qt::Key_Tab);
    QTest::keyClicks(&Editor, "c");
    EXPECT_EQ(Text(F), "ab\tc");
    QTest::keyClick(&Editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Editor.textCursor().selectedText(), "ab\tc");
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 4 bytes selected");
}

// ---------------------------------------------------------------------------------------------
// Text forms

TEST(MainFormText, ByteCountMatchesTheUtf8Written) {
    const QString Rows[] = {
        "",
        "plain ASCII",
        QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
        QString("a") + QChar(0x2029) + "b",
        QString(QChar(0xD800)) + "x", // a lone high surrogate
        QString("x") + QChar(0xDC00), // a lone low surrogate
        QString(QChar(0xDBFF)) + QChar(0xDBFF) + QChar(0xDFFF),
    };
    for (const QString& Raw : Rows) {
        SCOPED_TRACE(Raw.toStdString());
        const std::string Utf8 = RawToUtf8(Raw);
        EXPECT_EQ(RawUtf8ByteCount(Raw), static_cast<std::int64_t>(Utf8.size()));
        QString Expected = Raw;
        Expected.replace(QChar(0x2029), "\r\n");
        if (!Raw.contains(QChar(0xD800)) && !Raw.contains(QChar(0xDC00)) &&
            !Raw.contains(QChar(0xDBFF))) {
            EXPECT_EQ(Utf8, Expected.toStdString());
        } else {
            EXPECT_NE(Utf8.find("\xEF\xBF\xBD"), std::string::npos) << "U+FFFD stands in";
        }
    }
}

// Counted in runs of ASCII and unit by unit elsewhere, so the cases that matter sit on the edges of
// a run: a pair split by it, a CR LF across it. The count must be what the document then holds.
TEST(MainFormText, ByteCountsMatchTheTextAsTheDocumentHoldsIt) {
    const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString Pieces[] = {"\r\n",
                              "\r",
                              "\n",
                              "\r\r\n",
                              "\n\r",
                              QString(QChar(0x2029)),
                              QString(QChar(0xFDD0)),
                              QString::fromUtf8("\xC3\xA9"),
                              QString::fromUtf8("\xE2\x82\xAC"),
                              Emoji,
                              QString(QChar(0xD800)),
                              QString(QChar(0xDC00))};
    for (const QString& Piece : Pieces) {
        for (int At = 0; At < 40; ++At) {
            const QString Text = QString(At, u'a') + Piece + QString(40 - At, u'b') + Piece;
            SCOPED_TRACE(testing::Message() << Text.toStdString() << " at " << At);
            QTextDocument Document;
            Document.setPlainText(Text);
            const std::string Held = RawToUtf8(Document.toRawText());
            EXPECT_EQ(RawUtf8ByteCount(Document.toRawText()),
                      static_cast<std::int64_t>(Held.size()));
            EXPECT_EQ(PlainTextUtf8ByteCount(Text), static_cast<std::int64_t>(Held.size()));
        }
    }
}

// Open's one pass over a file gives what the steps one by one give: JudgeUtf8's verdict and, for a
// text it takes, DecodeUtf8Text's characters and their PlainTextUtf8ByteCount. ASCII goes
// sixteen bytes at a time, so each piece stands at every place of such a block: a CR LF across
// two, a character that starts, ends or is cut short in one, an ill-formed sequence anywhere.
TEST(MainFormText, AFileIsJudgedDecodedAndCountedInOnePassAsStepByStep) {
    const std::string_view Pieces[] = {
        "\r\n", "\r", "\n", "\r\r\n", "\n\r",
        "\xE2\x80\xA9",                 // a paragraph separator: a line break
        "\xEF\xB7\x90",                 // U+FDD0 and U+FDD1: line breaks too
        "\xEF\xB7\x91", "\xEF\xBB\xBF", // a mark after the first is a character
        "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF",
        "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80", std::string_view("\0", 1),
        // Ill-formed, or cut short where the data ends.
        "\x80", "\xC1\xBF", "\xC3", "\xC3\x41", "\xE0\x9F\xBF", "\xE0\x80", "\xED\xA0\x80",
        "\xE2\x82", "\xE2\x82\x41", "\xF0\x8F\xBF\xBF", "\xF0\x9F\x98", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xFF"};
    const auto Expect = [](std::string_view Data) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::string(Data)));
        QString Text = QStringLiteral("left over");
        std::int64_t Bytes = -1;
        const TUtf8Verdict Got = DecodeFileText(Data, Text, Bytes);
        const TUtf8Verdict Expected = JudgeUtf8(Data);
        EXPECT_EQ(Got.Problem, Expected.Problem);
        EXPECT_EQ(Got.Offset, Expected.Offset);
        if (Expected.Problem != TUtf8Problem::upNone) {
            EXPECT_TRUE(Text.isEmpty());
            return;
        }
        const QString Decoded = DecodeUtf8Text(WithoutBom(Data));
        EXPECT_EQ(Text, Decoded);
        EXPECT_EQ(Bytes, PlainTextUtf8ByteCount(Decoded));
    };
    for (const std::string_view Piece : Pieces)
        for (const std::string_view Mark : {std::string_view(), Utf8Bom})
            for (std::size_t At = 0; At < 40; ++At) {
                const std::string Head = std::string(Mark) + std::string(At, 'a');
                Expect(Head + std::string(Piece) + std::string(40 - At, 'b') + std::string(Piece));
                Expect(Head + std::string(Piece));
            }
    // UTF-16 is judged first, from the head.
    Expect(std::string_view("\xFF\xFEh\0i\0", 6));
    Expect(std::string_view("h\0e\0l\0l\0o\0\xC3", 11));
    Expect("");
}

// Written over the raw copy when every character fits in the units it had, in a buffer of its
// own when one does not; the bytes must be the same either way.
TEST(MainFormText, DocumentUtf8IsTheRawTextAsUtf8InPlaceOrNot) {
    const QString Euro = QString::fromUtf8("\xE2\x82\xAC");
    const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString Rows[] = {
        "",
        "-----BEGIN NOTE-----\nbody\n",
        QString::fromUtf8("caf\xC3\xA9\n\xC3\xA9t\xC3\xA9"),
        Emoji + "\n" + Emoji,
        "ends in a pair " + Emoji,
        "x" + Euro,
        Euro + "x",
        "ascii, then " + Emoji + " then " + Euro + " at the end",
        QString(QChar(0xD800)) + "x",
        QString("x") + QChar(0xDC00),
        QString("x") + QChar(0xD800),
        QString(QChar(0xDBFF)) + QChar(0xDBFF) + QChar(0xDFFF),
        QString("a") + QChar(0x2029) + "b" + QChar(0x2028),
    };
    for (const QString& Text : Rows) {
        SCOPED_TRACE(Text.toStdString());
        QTextDocument Document;
        Document.setPlainText(Text);
        TRawUtf8 Utf8(Document.toRawText());
        const std::span<char> Bytes = Utf8.Text();
        EXPECT_EQ(std::string(Bytes.data(), Bytes.size()), RawToUtf8(Document.toRawText()));

        // From a text the caller keeps (Decrypt keeps the note for the history): the bytes are
        // the same and the caller's text is left as it was.
        const QString Raw = Document.toRawText();
        const QString Unshared(Raw.constData(), Raw.size());
        {
            TRawUtf8 Shared(Raw);
            const std::span<char> SharedBytes = Shared.Text();
            EXPECT_EQ(std::string(SharedBytes.data(), SharedBytes.size()), RawToUtf8(Unshared));
        }
        EXPECT_EQ(Raw, Unshared);
    }
}

TEST(MainFormText, BlankLinesHoldOnlyControlCharactersAndSpaces) {
    EXPECT_TRUE(IsBlankLine(u""));
    EXPECT_TRUE(IsBlankLine(u" \t\x01\x1F "));
    EXPECT_FALSE(IsBlankLine(u" a "));
    EXPECT_FALSE(IsBlankLine(u"\u00A0"));
}

} // namespace
} // namespace haw::test
