// The window on a real display server: run by CTest under a headless Weston (Qt's Wayland
// plugin) and under Xvfb (X11). Offscreen, where the other tests run, these skip.
#include "main_form_probe.h"
#include "ui/clipboard_guard.h"
#include "ui/password_form.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

namespace haw::test {
namespace {

bool OnADisplayServer() {
    const QString Platform = QGuiApplication::platformName();
    return Platform == QLatin1String("wayland") || Platform == QLatin1String("xcb");
}

class TNativeSessionTest : public TMainFormTest {
protected:
    void SetUp() override {
        TMainFormTest::SetUp();
        if (!OnADisplayServer())
            GTEST_SKIP() << "runs under Weston or Xvfb (see tests/ui/CMakeLists.txt)";
    }
};

TEST_F(TNativeSessionTest, TheWindowIsShownWithItsText) {
    TfrmMain& F = MakeForm();
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F, 10000))
        << QGuiApplication::platformName().toStdString();
    Probe::Editor(F).setFocus();
    QTest::keyClicks(&Probe::Editor(F), QStringLiteral("hello"));
    EXPECT_EQ(Probe::Document(F).Text(), "hello");
    EXPECT_TRUE(F.isVisible());
    EXPECT_GE(F.width(), 736);
}

// The phrase box takes the focus and the keys. Our Weston offers no seat, where Qt's own Wayland
// input method would crash the editor at the first key.
TEST_F(TNativeSessionTest, ThePhraseBoxTakesWhatIsTyped) {
    TfrmPassword Box;
    Box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box, 10000));
    auto& Phrase = *Box.findChild<QLineEdit*>(QStringLiteral("edtPhrase"));
    Phrase.setFocus();
    QTest::keyClicks(&Phrase, QStringLiteral("s3cr3t phrase"));
    QApplication::processEvents();
    EXPECT_EQ(Phrase.text(), QStringLiteral("s3cr3t phrase"));
}

// Copy marks the text for clipboard histories; when the option clears it, an empty marked text
// takes its place, and the selected text leaves the primary selection.
TEST_F(TNativeSessionTest, ClearingLeavesAnEmptyMarkedTextOnTheClipboardAndTheSelection) {
    QClipboard& Board = *QGuiApplication::clipboard();
    Board.setText(QStringLiteral("probe"));
    QApplication::processEvents();
    if (!Board.ownsClipboard())
        GTEST_SKIP() << "this display server offers no clipboard here (a headless Weston has no "
                        "seat to offer it through)";

    WriteIni("[Clipboard]\nClearCopiedText=1\n");
    TfrmMain& F = MakeForm();
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F, 10000));
    THawNoteEdit& Editor = Probe::Editor(F);
    Editor.setFocus();
    QTest::keyClicks(&Editor, QStringLiteral("secret words"));
    // Selected by keyboard, as a user does; the editor offers it as the primary selection.
    QTest::keyClick(&Editor, Qt::Key_Home);
    QTest::keyClick(&Editor, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    const bool Primary = Board.supportsSelection();
    if (Primary) {
        EXPECT_EQ(Board.text(QClipboard::Selection).trimmed(), "secret");
    }

    Trigger(F, "mnuCopy");
    QApplication::processEvents();
    ASSERT_NE(Board.mimeData(), nullptr);
    EXPECT_EQ(Board.text().trimmed(), "secret");
    EXPECT_TRUE(Board.mimeData()->hasFormat(QString::fromLatin1(PasswordManagerHint)));

    QTimer& Timer = *F.findChild<QTimer*>(QStringLiteral("ClipboardTimer"));
    ASSERT_TRUE(Timer.isActive());
    QMetaObject::invokeMethod(&Timer, "timeout", Qt::DirectConnection);
    QApplication::processEvents();
    EXPECT_TRUE(Board.text().isEmpty());
    ASSERT_NE(Board.mimeData(), nullptr);
    EXPECT_TRUE(Board.mimeData()->hasFormat(QString::fromLatin1(PasswordManagerHint)));
    if (Primary) {
        EXPECT_TRUE(Board.text(QClipboard::Selection).isEmpty());
    }
    EXPECT_EQ(Probe::Document(F).Text(), "secret words") << "the text itself is untouched";
}

// Text that was only selected, never copied, is in the primary selection: Encrypt, New and Open
// take it out with the text it came from, and with clearing on it goes after its 30 seconds.
TEST_F(TNativeSessionTest, SelectedTextLeavesThePrimarySelectionWithItsText) {
    QClipboard& Board = *QGuiApplication::clipboard();
    if (!Board.supportsSelection())
        GTEST_SKIP() << "this display server has no primary selection";
    WriteIni("[Clipboard]\nClearCopiedText=1\n");
    TfrmMain& F = MakeForm();
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F, 10000));
    THawNoteEdit& Editor = Probe::Editor(F);
    Editor.setFocus();
    const auto SelectAll = [&] {
        QTest::keyClick(&Editor, Qt::Key_A, Qt::ControlModifier);
        QApplication::processEvents();
        return Board.text(QClipboard::Selection);
    };
    QTest::keyClicks(&Editor, QStringLiteral("secret words"));
    ASSERT_EQ(SelectAll(), "secret words");
    Script.Scramble();
    Trigger(F, "mnuEncrypt");
    QApplication::processEvents();
    ASSERT_TRUE(Probe::Document(F).IsNote());
    EXPECT_EQ(Board.text(QClipboard::Selection), "") << "Encrypt left the text selected";

    const QString Other = QDir(FFolder.path()).filePath(QStringLiteral("other.txt"));
    {
        QFile File(Other);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("another text");
    }
    for (const char* Command : {"mnuNew", "mnuOpen"}) {
        Probe::Document(F).Load(QStringLiteral("secret words"));
        ASSERT_EQ(SelectAll(), "secret words");
        Script.Clear();
        Script.Yes();
        if (std::string_view(Command) == "mnuOpen")
            Script.OpenFile(Other);
        Trigger(F, Command);
        QApplication::processEvents();
        EXPECT_NE(Probe::Document(F).Text(), "secret words") << Command;
        EXPECT_EQ(Board.text(QClipboard::Selection), "") << Command;
    }

    Probe::Document(F).Load(QStringLiteral("secret words"));
    ASSERT_EQ(SelectAll(), "secret words");
    QTimer& Timer = *F.findChild<QTimer*>(QStringLiteral("SelectionTimer"));
    ASSERT_TRUE(Timer.isActive()) << "no countdown for a text only selected";
    QMetaObject::invokeMethod(&Timer, "timeout", Qt::DirectConnection);
    QApplication::processEvents();
    EXPECT_EQ(Board.text(QClipboard::Selection), "");
    EXPECT_EQ(Probe::Document(F).Text(), "secret words") << "the text itself is untouched";
}

} // namespace
} // namespace haw::test
