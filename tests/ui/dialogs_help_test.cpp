#include "dialogs_support.h"
#include "ui/help_form.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace haw {
namespace {

using test::Child;
using test::TModalDriver;

struct TExpectedTopic {
    const char* Title;
    std::vector<const char*> Lines;
};

// The topics line by line, as the help must show them.
const std::vector<TExpectedTopic>& ExpectedTopics() {
    static const std::vector<TExpectedTopic> Topics = {
        {"Getting started",
         {
             "Hush-And-Write turns a piece of text into a block of plain ASCII that you can paste "
             "into e-mail, a chat window, or anywhere else text survives.",
             "",
             "1. Type or paste your text.",
             "2. Action | Encrypt (Ctrl+E).",
             "3. Pick a phrase, confirm it.",
             "4. Copy the result and send it.",
             "",
             "The other side pastes it in, presses Action | Decrypt (Ctrl+D) and types the same "
             "phrase.  Nothing else is needed: no keys, no accounts, no server.",
             "",
             "The phrase is never stored anywhere.  If it is lost, the note is lost.",
         }},
        {"Encrypting",
         {
             "Action | Encrypt replaces the editor contents with the encrypted note.",
             "",
             "You will be asked for a phrase, then asked again to confirm it.  If the two do not "
             "match you start over — that is deliberate, a typo in a passphrase cannot be "
             "recovered later.",
             "",
             "The whole editor is encrypted, not just the selection.  The note names the cipher "
             "and the key-derivation settings it used, so it can always be opened again even if "
             "the program defaults change later.",
         }},
        {"Decrypting",
         {
             "Paste the note, then Action | Decrypt (Ctrl+D).",
             "",
             "If the note needs a phrase, you will be asked for it.  If it does not (a scrambled "
             "note), it opens immediately.",
             "",
             "A wrong phrase gives \"The phrase is wrong, or the note has been altered.\" rather "
             "than garbage: the encryption is authenticated, so a bad phrase and a tampered note "
             "are detected, not decoded.",
             "",
             "Nothing is replaced until decryption succeeds.",
         }},
        {"Scramble without a phrase",
         {
             "Tick \"Scramble without a phrase\" when encrypting and the note is encrypted with a "
             "fixed public key instead of one derived from a passphrase.",
             "",
             "Anyone who has this program can read such a note.  It hides the text from someone "
             "who intercepts it and does not have the program — a casual reader, a mail server, a "
             "screenshot.",
             "",
             "It is not confidentiality.  Use it when two people cannot exchange a secret; use a "
             "phrase for anything that matters.  The status bar calls these notes \"Scrambled "
             "Text\" rather than \"Encrypted Text\" for exactly that reason.",
         }},
        {"Choosing a cipher",
         {
             "The drop-down after the Decrypt button picks the cipher used when encrypting.  It "
             "does not affect reading: every note says which cipher it used, and the program uses "
             "that.",
             "",
             "AES-256-GCM (recommended)",
             "  One pass, authenticated, hardware accelerated.  The default for a reason.",
             "",
             "AES-256-CBC + HMAC-SHA256",
             "  Encrypt-then-MAC with separate keys.  The classic construction, useful if a reader "
             "on the other side has CBC but not GCM.",
             "",
             "ChaCha20-Poly1305",
             "  An authenticated stream cipher, offered only when the system's cryptography "
             "library provides it.  Good on machines without AES acceleration.",
         }},
        {"Choosing a phrase",
         {
             "The phrase is the whole security of the note.",
             "",
             "Every guess costs the attacker 600,000 PBKDF2 iterations — about three-quarters of a "
             "second per guess on this machine, or tens of thousands per second on a modern "
             "graphics card.",
             "",
             "So: \"password\" is found in seconds.  A short sentence is found by anyone who knows "
             "your context.  Four or five random words, or 16+ random characters, are out of "
             "reach.",
             "",
             "A good pattern is four unrelated words: \"marble ladder october pigeon\". Easy to "
             "type, hard to search.",
             "",
             "There is no recovery, no hint, and no way to tell whether a phrase is strong until "
             "it matters.",
         }},
        {"Files and format",
         {
             "Action | Save File As writes the editor text to a file; the default extension is "
             ".haw, but any name works and the content is plain text.",
             "",
             "A note looks like this:",
             "",
             "  ********************** START  HUSH-AND-WRITE **********************",
             "  HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256",
             "  salt=... nonce=...",
             "  <base64 ciphertext, 64 columns>",
             "  **********************  END   HUSH-AND-WRITE  **********************",
             "",
             "The second line names the cipher, the key derivation and its cost. Notes written by "
             "older versions, which lacked the cipher field, still open.",
             "",
             "Settings live in HushAndWrite.ini next to the executable, or in "
             "~/.config/HushAndWrite/ "
             "when that folder is not yours to write: font, colours, word wrap, "
             "chosen cipher, window size.  Delete the file to return to defaults.",
         }},
        {"Keyboard shortcuts",
         {
             "Ctrl+N   New",
             "Ctrl+O   Open file",
             "Ctrl+S   Save file as",
             "Ctrl+E   Encrypt",
             "Ctrl+D   Decrypt",
             "Ctrl+X   Cut",
             "Ctrl+C   Copy",
             "Ctrl+V   Paste",
             "Ctrl+Del Delete selection",
             "Ctrl+Z   Undo",
             "Ctrl+T   Text properties",
             "F1       This help",
         }},
        {"What it does not protect against",
         {
             "A note is only as safe as the machine it is read on and the phrase that protects it.",
             "",
             "Not protected:",
             "  - a compromised computer: keyloggers, screen capture, the clipboard",
             "  - a weak passphrase, however strong the cipher",
             "  - metadata: the length of the plaintext is visible to anyone holding the note",
             "  - the scramble mode, which is obfuscation and not encryption",
             "",
             "The cipher itself comes from OpenSSL: AES-256 or ChaCha20, both authenticated. "
             "AES-256 keeps roughly 128-bit strength against Grover's algorithm.  No post-quantum "
             "key exchange is involved because there is no key exchange at all.",
         }},
        {"More keys",
         {
             "Ctrl+F   Find",
             "Ctrl+H   Replace",
             "F3       Find next",
             "Shift+F3 Find previous",
             "Esc      Close the find bar",
             "",
             "Tab types a tab in the text.  To leave the text by keyboard:",
             "Ctrl+Tab        Next control",
             "Ctrl+Shift+Tab  Previous control",
             "F6              The text, the find bar and the cipher in turn",
             "Shift+F6        The same, backwards",
         }},
    };
    return Topics;
}

QString Joined(const std::vector<const char*>& Lines, const char* Break) {
    QString Text;
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        if (I > 0)
            Text += QLatin1String(Break);
        Text += QString::fromUtf8(Lines[I]);
    }
    return Text;
}

// What the text box gives back: its paragraphs joined by LF.
QString Shown(std::size_t Index) {
    return Joined(ExpectedTopics()[Index].Lines, "\n");
}

QListWidget& Topics(const QWidget& Form) {
    return Child<QListWidget>(Form, "lstTopics");
}
QPlainTextEdit& Body(const QWidget& Form) {
    return Child<QPlainTextEdit>(Form, "memBody");
}

bool ShownFromTop(const QPlainTextEdit& Edit) {
    return Edit.textCursor().position() == 0 && !Edit.textCursor().hasSelection() &&
           Edit.verticalScrollBar()->value() == 0;
}

TEST(HelpTopics, TitlesAndBodiesAsWritten) {
    const std::vector<THelpTopic> Actual = HelpTopics();
    const std::vector<TExpectedTopic>& Expected = ExpectedTopics();
    ASSERT_EQ(Actual.size(), 10u);
    ASSERT_EQ(Actual.size(), Expected.size());
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        SCOPED_TRACE(Expected[I].Title);
        EXPECT_EQ(Actual[I].Title, QString::fromUtf8(Expected[I].Title));
        EXPECT_EQ(Actual[I].Body, Joined(Expected[I].Lines, "\r\n"));
        EXPECT_FALSE(Actual[I].Body.endsWith(QLatin1Char('\n')));
    }
}

TEST(HelpWindow, OpensAtTheFirstTopicFromTheTop) {
    TfrmHelp Form;
    Form.show();
    EXPECT_EQ(Form.windowTitle(), "Hush-And-Write Help");
    ASSERT_EQ(Topics(Form).count(), 10);
    EXPECT_EQ(Topics(Form).currentRow(), 0);
    EXPECT_TRUE(Topics(Form).item(0)->isSelected());
    EXPECT_EQ(Topics(Form).item(0)->text(), "Getting started");
    EXPECT_EQ(Body(Form).toPlainText(), Shown(0));
    EXPECT_TRUE(Body(Form).isReadOnly());
    EXPECT_TRUE(ShownFromTop(Body(Form)));
    Form.reject();
}

TEST(HelpWindow, ArrowKeysShowEachTopicInTurn) {
    TfrmHelp Form;
    Form.show();
    QListWidget& List = Topics(Form);
    for (int Row = 1; Row < 10; ++Row) {
        QTest::keyClick(&List, Qt::Key_Down);
        SCOPED_TRACE(Row);
        EXPECT_EQ(List.currentRow(), Row);
        EXPECT_EQ(Body(Form).toPlainText(), Shown(static_cast<std::size_t>(Row)));
        EXPECT_TRUE(ShownFromTop(Body(Form)));
    }
    QTest::keyClick(&List, Qt::Key_Home);
    EXPECT_EQ(Body(Form).toPlainText(), Shown(0));
    QTest::keyClick(&List, Qt::Key_End);
    EXPECT_EQ(Body(Form).toPlainText(), Shown(9));
    QTest::keyClick(&List, Qt::Key_Up);
    EXPECT_EQ(Body(Form).toPlainText(), Shown(8));
    Form.reject();
}

TEST(HelpWindow, ClickingTheSelectedTopicShowsItFromTheTopAgain) {
    TfrmHelp Form;
    Form.show();
    QListWidget& List = Topics(Form);
    List.setCurrentRow(6); // the longest body
    QPlainTextEdit& Edit = Body(Form);
    Edit.moveCursor(QTextCursor::End);
    Edit.verticalScrollBar()->setValue(Edit.verticalScrollBar()->maximum());
    ASSERT_FALSE(ShownFromTop(Edit));

    const QRect Cell = List.visualItemRect(List.item(6));
    QTest::mouseClick(List.viewport(), Qt::LeftButton, Qt::NoModifier, Cell.center());
    EXPECT_EQ(List.currentRow(), 6);
    EXPECT_EQ(Edit.toPlainText(), Shown(6));
    EXPECT_TRUE(ShownFromTop(Edit));

    const QRect Other = List.visualItemRect(List.item(2));
    QTest::mouseClick(List.viewport(), Qt::LeftButton, Qt::NoModifier, Other.center());
    EXPECT_EQ(Edit.toPlainText(), Shown(2));
    Form.reject();
}

TEST(HelpWindow, ShowTopicIgnoresIndexesOutsideTheTable) {
    TfrmHelp Form;
    Form.ShowTopic(3);
    for (const int Index : {-1, 10, 1000}) {
        Form.ShowTopic(Index);
        EXPECT_EQ(Body(Form).toPlainText(), Shown(3)) << Index;
    }
}

TEST(ShowHelp, EachOpeningStartsAtTheFirstTopic) {
    QWidget Owner;
    {
        TModalDriver<TfrmHelp> Driver([](TfrmHelp& Form) {
            Topics(Form).setCurrentRow(4);
            EXPECT_EQ(Body(Form).toPlainText(), Shown(4));
            QTest::keyClick(&Topics(Form), Qt::Key_Escape);
        });
        ShowHelp(&Owner);
        ASSERT_TRUE(Driver.Ran());
    }
    bool Checked = false;
    TModalDriver<TfrmHelp> Driver([&](TfrmHelp& Form) {
        EXPECT_EQ(Form.parentWidget(), &Owner);
        EXPECT_EQ(Topics(Form).currentRow(), 0);
        EXPECT_EQ(Body(Form).toPlainText(), Shown(0));
        Checked = true;
        Child<QPushButton>(Form, "btnClose").click();
    });
    ShowHelp(&Owner);
    EXPECT_TRUE(Checked);
    EXPECT_TRUE(Owner.findChildren<TfrmHelp*>().isEmpty()) << "the window was not released";
}

// Enter presses Close wherever the focus is, the read-only text box included.
class HelpCloseKey : public ::testing::TestWithParam<std::pair<const char*, Qt::Key>> {};

TEST_P(HelpCloseKey, Closes) {
    const auto [Target, Key] = GetParam();
    TModalDriver<TfrmHelp> Driver([&, Target = Target, Key = Key](TfrmHelp& Form) {
        QWidget& Widget = Child<QWidget>(Form, Target);
        QTest::keyClick(&Widget, Key);
        EXPECT_FALSE(Form.isVisible());
    });
    ShowHelp(nullptr);
    EXPECT_TRUE(Driver.Ran());
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpCloseKey,
                         ::testing::Values(std::pair{"lstTopics", Qt::Key_Return},
                                           std::pair{"memBody", Qt::Key_Return},
                                           std::pair{"memBody", Qt::Key_Escape},
                                           std::pair{"btnClose", Qt::Key_Escape}));

} // namespace
} // namespace haw
