// Text Properties, Help and About as the main window opens them.
#include "common/bytes.h"
#include "crypto/crypto.h"
#include "dialogs_support.h"
#include "main_form_probe.h"
#include "notes/envelope.h"
#include "ui/about_form.h"
#include "ui/help_form.h"
#include "ui/properties_form.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace haw::test {
namespace {

struct TFields {
    QString Size, Decrypted, Encrypted, Format, Kdf;
};

TFields Fields(const TfrmProperties& Form) {
    return {Child<QLineEdit>(Form, "edtSize").text(), Child<QLineEdit>(Form, "edtDecrypted").text(),
            Child<QLineEdit>(Form, "edtEncrypted").text(),
            Child<QLineEdit>(Form, "edtFormat").text(), Child<QLineEdit>(Form, "edtKdf").text()};
}

// Sealing with a phrase derives a key, so each note is made once.
const std::string& PhraseNote() {
    static const std::string Note = SealNote(ToBytes("two lines\r\nof text"), "correct horse",
                                             MinIterations, "aes-256-cbc-hmac");
    return Note;
}
const std::string& ScrambledNote() {
    static const std::string Note = SealNote(ToBytes("hidden"), "", 0, "chacha20-poly1305");
    return Note;
}
std::string Damaged(std::string Note) {
    const auto At = Note.find("nonce=");
    Note.erase(At + 6, 4); // a nonce of the wrong length
    return Note;
}
QString WithLf(const std::string& Note) {
    return QString::fromStdString(Note).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Runs Open (which must show the properties dialog), reads the dialog and closes it.
TFields ShowFromMenu(TfrmMain& F, const std::function<void()>& Open) {
    TFields Shown;
    bool Checked = false;
    TModalDriver<TfrmProperties> Driver([&](TfrmProperties& Form) {
        EXPECT_EQ(Form.parentWidget(), &F) << "owned by the main window";
        EXPECT_TRUE(Form.isModal());
        EXPECT_EQ(Form.windowTitle(), "Text Properties");
        Shown = Fields(Form);
        Checked = true;
        Child<QPushButton>(Form, "btnClose").click();
    });
    Open();
    EXPECT_TRUE(Checked) << "no Text Properties dialog was shown";
    EXPECT_TRUE(F.findChildren<TfrmProperties*>().isEmpty()) << "the dialog was not released";
    return Shown;
}

// ---------------------------------------------------------------------------------------------
// Text Properties

struct TPropertiesRow {
    const char* Name;
    QString Text;
    TFields Want;
};

const QString Unknown = QStringLiteral("unknown (needs the phrase)");

TEST_F(TMainFormTest, PropertiesDescribeTheEditorsText) {
    const QString PhraseSize = QString::number(PhraseNote().size()) + " bytes";
    const QString Cbc = QStringLiteral("HAW/2, AES-256-CBC + HMAC-SHA256, authenticated");
    const QString Kdf = QStringLiteral("PBKDF2-HMAC-SHA256, 100000 iterations, 512-bit key");
    const TPropertiesRow Rows[] = {
        {"empty editor", "", {"0 bytes", "n/a", "No", "plain text", "n/a"}},
        {"one letter", "x", {"1 bytes", "n/a", "No", "plain text", "n/a"}},
        // Line breaks count as CR LF and characters as UTF-8, as the note reader sees them.
        {"plain text with a line break",
         QString::fromUtf8("caf\xC3\xA9\nx"),
         {"8 bytes", "n/a", "No", "plain text", "n/a"}},
        {"note sealed with a phrase",
         QString::fromStdString(PhraseNote()),
         {PhraseSize, Unknown, "Yes", Cbc, Kdf}},
        {"the same note with LF line breaks",
         WithLf(PhraseNote()),
         {PhraseSize, Unknown, "Yes", Cbc, Kdf}},
        {"scrambled note",
         QString::fromStdString(ScrambledNote()),
         {QString::number(ScrambledNote().size()) + " bytes", Unknown, "Yes",
          "HAW/2, ChaCha20-Poly1305, scrambled",
          "none (no passphrase; anyone with the program can read it)"}},
        {"damaged note",
         QString::fromStdString(Damaged(PhraseNote())),
         {QString::number(Damaged(PhraseNote()).size()) + " bytes", "n/a", "No", "plain text",
          "n/a"}},
    };
    TfrmMain& F = MakeForm();
    for (const TPropertiesRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Probe::Document(F).Load(Row.Text);
        const TFields Shown = ShowFromMenu(F, [&] { Item(F, "mnuProperties").trigger(); });
        EXPECT_EQ(Shown.Size, Row.Want.Size);
        EXPECT_EQ(Shown.Decrypted, Row.Want.Decrypted);
        EXPECT_EQ(Shown.Encrypted, Row.Want.Encrypted);
        EXPECT_EQ(Shown.Format, Row.Want.Format);
        EXPECT_EQ(Shown.Kdf, Row.Want.Kdf);
    }
    EXPECT_TRUE(Script.Requests().empty()) << "properties ask nothing and warn of nothing";
}

TEST_F(TMainFormTest, PropertiesLeaveTheWindowAsItWas) {
    TfrmMain& F = MakeActiveForm();
    Probe::Document(F).Load(QString::fromStdString(ScrambledNote()));
    QTest::keyClicks(&Probe::Editor(F), "x"); // a change still waiting for its pause
    const QString Text = Probe::Editor(F).toPlainText();
    const QStringList Undo = Probe::Document(F).History();
    const QString Bytes = Probe::BytesPanel(F)->text();
    const QString Kind = Probe::TypePanel(F)->text();
    const int Cursor = Probe::Editor(F).textCursor().position();

    // Ctrl+T from the editor, as a user opens it.
    const TFields Shown = ShowFromMenu(
        F, [&] { QTest::keyClick(&Probe::Editor(F), Qt::Key_T, Qt::ControlModifier); });
    EXPECT_EQ(Shown.Size, QString::number(Probe::Document(F).Bytes()) + " bytes");

    EXPECT_EQ(Probe::Editor(F).toPlainText(), Text);
    EXPECT_EQ(Probe::Document(F).History(), Undo);
    EXPECT_EQ(Probe::BytesPanel(F)->text(), Bytes);
    EXPECT_EQ(Probe::TypePanel(F)->text(), Kind);
    EXPECT_EQ(Probe::Editor(F).textCursor().position(), Cursor);
    EXPECT_TRUE(Probe::UndoTimer(F).isActive()) << "the pending change keeps its timer";
    EXPECT_FALSE(IniExists()) << "properties write no settings";
}

TEST_F(TMainFormTest, PropertiesCloseWithEscape) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load("abc");
    TModalDriver<TfrmProperties> Driver(
        [](TfrmProperties& Form) { QTest::keyClick(&Form, Qt::Key_Escape); });
    Item(F, "mnuProperties").trigger();
    EXPECT_TRUE(Driver.Ran());
    EXPECT_EQ(Probe::Editor(F).toPlainText(), "abc");
}

// ---------------------------------------------------------------------------------------------
// Help and About

TEST_F(TMainFormTest, F1OpensTheHelpAtTheFirstTopicOverTheWindow) {
    TfrmMain& F = MakeActiveForm();
    for (int Opening = 0; Opening < 2; ++Opening) {
        SCOPED_TRACE(Opening);
        bool Checked = false;
        TModalDriver<TfrmHelp> Driver([&](TfrmHelp& Form) {
            EXPECT_EQ(Form.parentWidget(), &F);
            EXPECT_TRUE(Form.isModal());
            EXPECT_EQ(Form.windowTitle(), "Hush-And-Write Help");
            auto& Topics = Child<QListWidget>(Form, "lstTopics");
            EXPECT_EQ(Topics.currentRow(), 0);
            EXPECT_EQ(Topics.currentItem()->text(), "Getting started");
            Topics.setCurrentRow(5); // the next opening starts afresh all the same
            Checked = true;
            Child<QPushButton>(Form, "btnClose").click();
        });
        // The offscreen platform has no window manager to hand the activation back after a
        // modal window closes; a desktop does.
        QApplication::setActiveWindow(&F);
        Probe::Editor(F).setFocus();
        QTest::keyClick(&Probe::Editor(F), Qt::Key_F1);
        EXPECT_TRUE(Checked) << "F1 showed no help window";
        EXPECT_TRUE(F.findChildren<TfrmHelp*>().isEmpty()) << "the help window was not released";
    }
    TModalDriver<TfrmHelp> Driver([](TfrmHelp& Form) { Form.reject(); });
    Item(F, "mnuContents").trigger();
    EXPECT_TRUE(Driver.Ran()) << "Help | Contents showed no help window";
    EXPECT_TRUE(Script.Requests().empty());
}

TEST_F(TMainFormTest, AboutOpensTheAboutBoxOverTheWindow) {
    TfrmMain& F = MakeForm();
    bool Checked = false;
    TModalDriver<TfrmAbout> Driver([&](TfrmAbout& Form) {
        EXPECT_EQ(Form.parentWidget(), &F);
        EXPECT_TRUE(Form.isModal());
        EXPECT_EQ(Form.windowTitle(), "About Hush-And-Write");
        Checked = true;
        Child<QPushButton>(Form, "btnOK").click();
    });
    Item(F, "mnuAbout").trigger();
    EXPECT_TRUE(Checked) << "About showed no About box";
    EXPECT_TRUE(F.findChildren<TfrmAbout*>().isEmpty()) << "the About box was not released";
}

} // namespace
} // namespace haw::test
