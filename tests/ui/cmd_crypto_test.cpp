// Encrypt and Decrypt through the window, with the UI seam answering every question.
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "main_form_probe.h"
#include "notes/envelope.h"
#include "support/note_vector_file.h"
#include "support/seams.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QUrl>
#include <functional>
#include <vector>

namespace haw::test {
namespace {

// The text the phrase dialog must carry when Decrypt opens a note sealed with a phrase. It is
// compared character by character, both spaces before "Enter" included. Encrypt's phrase requests
// carry an empty text instead.
const QString DecryptPrompt = QStringLiteral("This note is password-protected.  Enter phrase:");

// Runs the menu command to its end before returning, so the answers its dialogs need must be
// queued in Script beforehand.
void Encrypt(TfrmMain& F) {
    Trigger(F, "mnuEncrypt");
}
void Decrypt(TfrmMain& F) {
    Trigger(F, "mnuDecrypt");
}

QString Message(TNoteStatus Status) {
    return QString::fromStdString(NoteStatusMessage(Status));
}

// Reduces the recorded requests to their kinds, in the order they were made. Comparing the whole
// list catches a dialog too many, too few or out of turn with one check.
std::vector<TUiAsk> Kinds(const TUiScript& Script) {
    std::vector<TUiAsk> Result;
    for (const TUiRequest& R : Script.Requests())
        Result.push_back(R.Kind);
    return Result;
}

// Selects the picker's item for Cipher; false when the machine lacks it.
bool PickCipher(TfrmMain& F, std::string_view Cipher) {
    const std::vector<std::string>& Ids = Probe::CipherIds(F);
    // The picker's items stand in the order of the id list, so an index found in one selects in
    // the other.
    for (std::size_t I = 0; I < Ids.size(); ++I)
        if (Ids[I] == Cipher) {
            Probe::Picker(F).setCurrentIndex(static_cast<int>(I));
            return true;
        }
    return false;
}

// Types Text key by key; "\n" is the Return key. QTest::keyClicks takes Latin-1 only.
void Type(QWidget& Widget, const QString& Text) {
    // Walks UTF-16 units, not characters, so Text has to stay within the BMP: a character beyond
    // it would arrive as two key events, one for each surrogate.
    for (const QChar C : Text) {
        if (C == u'\n')
            QTest::keyClick(&Widget, Qt::Key_Return);
        else if (C.unicode() < 0x80)
            QTest::keyClick(&Widget, C.toLatin1());
        else {
            // A character from U+0080 up goes out as an unknown key that carries it as the event's
            // text. The euro sign, U+20AC, has no Latin-1 form and so could not pass through
            // keyClick's char.
            QTest::sendKeyEvent(QTest::Press, &Widget, Qt::Key_unknown, QString(C), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &Widget, Qt::Key_unknown, QString(C),
                                Qt::NoModifier);
        }
    }
}

bool CaretAtStart(TfrmMain& F) {
    // Position 0 alone would not do: a selection dragged back to the start also has its position
    // there, with the anchor elsewhere.
    const QTextCursor Cursor = Probe::Editor(F).textCursor();
    return Cursor.position() == 0 && !Cursor.hasSelection();
}

// The note in the editor as the reader sees it; fails the test when it is none.
THawEnvelope EditorNote(TfrmMain& F) {
    THawEnvelope Envelope;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. When the text is
    // no note, the failure is recorded, the caller gets the envelope as ReadNote left it, and its
    // own checks go on.
    EXPECT_TRUE(ReadNote(Probe::Document(F).Utf8(), Envelope, Status, Detail)) << Detail;
    return Envelope;
}

// Builds the byte panel's text, leading space included. Just 1 takes the singular: 1 gives " 1
// byte", while 0 gives " 0 bytes".
QString BytesText(std::size_t Count) {
    return Count == 1 ? QStringLiteral(" 1 byte") : QStringLiteral(" %1 bytes").arg(Count);
}

// Fires the undo timer through its signal, as the event loop would after 800 ms.
void Pause(TfrmMain& F) {
    // The ASSERT below leaves this helper, not the test that called it: with an idle timer the
    // failure is recorded, no tick is fired and the test goes on.
    QTimer& Timer = Probe::UndoTimer(F);
    ASSERT_TRUE(Timer.isActive()) << "no change started the timer";
    // QTimer::timeout is a private signal that code outside the class cannot emit, so it is called
    // by name through the meta-object. The direct connection runs the call before this returns,
    // and the next line of a test sees its effect.
    QMetaObject::invokeMethod(&Timer, "timeout", Qt::DirectConnection);
}

// A note sealed with a phrase at the lowest count the reader accepts, to keep the tests quick;
// Decrypt takes the count from the note.
const std::string& PhraseNote() {
    // Being static, the note is sealed once, on the first call, and shared by the tests after
    // that; the key derivation is paid for a single time. Callers that alter it, such as
    // WithHeader, work on a copy.
    static const std::string Note =
        SealNote(ToBytes("secret text"), "right phrase", MinIterations, "aes-256-gcm");
    return Note;
}

// An empty phrase with an iteration count of 0 makes a scrambled note, which opens without a
// question. The default "x" serves tests that need a note but do not care what is in it.
std::string ScrambledNote(std::string_view Cipher, const Bytes& Plain = ToBytes("x")) {
    return SealNote(Plain, "", 0, Cipher);
}

// A scrambled CBC note whose body is 40 bytes: the reader takes it (the tag is 32 bytes), the
// cipher refuses it.
std::string ShortCbcNote() {
    // Lines holds views rather than strings, so the note is kept in a local that outlives them.
    const std::string Note = ScrambledNote("aes-256-cbc-hmac");
    const std::vector<std::string_view> Lines = SplitLines(Note);
    // Of the 40 bytes, 32 are the tag, which leaves 8: less than one 16-byte AES block. The first
    // three lines come from a real note, so it is the body alone that makes Decrypt fail.
    const Bytes Body(40, 0x11);
    return std::string(Lines[0]) + "\r\n" + std::string(Lines[1]) + "\r\n" + std::string(Lines[2]) +
           "\r\n" + Base64Encode(Body, BodyLineWidth) + "\r\n" + EndBanner() + "\r\n";
}

// Changes the first occurrence of From in its own copy of the note. The two strings may differ in
// length: "HAW/2/" to "HAW/two/" makes the note two characters longer. If From is absent, the test
// fails and the note comes back unchanged.
std::string WithHeader(std::string Note, std::string_view From, std::string_view To) {
    const std::size_t At = Note.find(From);
    EXPECT_NE(At, std::string::npos);
    if (At != std::string::npos)
        Note.replace(At, From.size(), To);
    return Note;
}

// Replaces the random source until the scope ends; records whether the busy pointer showed at
// each draw.
class TRandomSource {
public:
    // The installed function keeps a pointer to this object, which therefore has to stay at one
    // address and outlive the draws. That is why copying is deleted below.
    explicit TRandomSource(std::function<Bytes(int)> Source) {
        SetRandomSourceForTesting([this, Source = std::move(Source)](int Count) {
            // The pointer is null when no override cursor is set, so it is tested before its shape
            // is read. The entry is made before Source runs, so a draw that throws is recorded as
            // well.
            const QCursor* Pointer = QApplication::overrideCursor();
            BusyAtDraw.push_back(Pointer && Pointer->shape() == Qt::WaitCursor);
            return Source(Count);
        });
    }
    // Removes the function that points into this object before the object is gone; a later draw
    // would otherwise call into a dead one.
    ~TRandomSource() { SetRandomSourceForTesting({}); }
    TRandomSource(const TRandomSource&) = delete;
    TRandomSource& operator=(const TRandomSource&) = delete;

    std::vector<bool> BusyAtDraw;
};

// Every message box and prompt must find the busy pointer gone.
class TCryptoCommandTest : public TMainFormTest {
protected:
    void SetUp() override {
        TMainFormTest::SetUp();
        // The check runs inside the request, while the command is still under way. After the
        // command it would be too late to tell whether the pointer had been put back before the
        // dialog or just after it.
        Script.OnRequest([](const TUiRequest& Request) {
            EXPECT_EQ(QApplication::overrideCursor(), nullptr)
                << "busy pointer over " << Request.Text.toStdString();
        });
    }
    void TearDown() override {
        // An EXPECT, so the cleanup below still runs after a failure. Override cursors form a
        // stack in the application object, which outlives the test: one left behind would make the
        // tests that follow fail too.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        TMainFormTest::TearDown();
    }
};

// ---------------------------------------------------------------------------------------------
// A user's round trip with each cipher: type, encrypt, copy the note, paste it into a fresh
// window that has another cipher picked, decrypt.

class TCipherRoundTrip : public TCryptoCommandTest,
                         public ::testing::WithParamInterface<const char*> {};

// Follows one text through two windows. The second knows nothing but the pasted note and the
// phrase, so whatever Decrypt needs (cipher, key derivation, count) has to come out of the note
// itself.
TEST_P(TCipherRoundTrip, TypedTextComesBackInAFreshWindow) {
    const std::string Cipher = GetParam();
    // A missing provider skips the test instead of failing it. GTEST_SKIP returns from the test
    // body, so nothing below runs for this cipher.
    if (!IsCipherAvailable(Cipher))
        GTEST_SKIP() << "this machine has no provider for " << Cipher;
    // The letter outside ASCII and the trailing space show that the phrase reaches the key
    // derivation alike both times. Were it trimmed or recoded on one side alone, the keys would
    // differ and Decrypt would refuse.
    const std::string Phrase = "K\xC5\x93nig of the hill ";

    TfrmMain& F = MakeActiveForm();
    ASSERT_TRUE(PickCipher(F, Cipher));
    // An empty first line, leading blanks, a tab and two closing line breaks are what a careless
    // trim would lose. The keys go in as Return, and the document gives each back as "\r\n".
    Type(Probe::Editor(F),
         QString::fromUtf8("\nDear Ana,\n  the key is under the mat \xE2\x82\xAC 5\t\n\n"));
    const QString Typed =
        QString::fromUtf8("\r\nDear Ana,\r\n  the key is under the mat \xE2\x82\xAC 5\t\r\n\r\n");
    ASSERT_EQ(Probe::Document(F).Text(), Typed);

    // Two answers are queued, the first for the entry dialog and the second for the confirmation.
    Script.Phrase(Phrase);
    Script.Phrase(Phrase);
    Encrypt(F);
    // An ASSERT, because the lines below index both requests.
    ASSERT_EQ(Script.Requests().size(), 2u);
    EXPECT_EQ(Script.Requests()[0].PhraseKind, THawPhraseKind::pkEnter);
    EXPECT_EQ(Script.Requests()[0].PhraseUse, THawPhraseUse::puNewNote) << "rated as typed";
    EXPECT_EQ(Script.Requests()[0].Text, "") << "the dialog's own prompt";
    EXPECT_EQ(Script.Requests()[1].PhraseKind, THawPhraseKind::pkConfirm);
    EXPECT_EQ(Script.Requests()[1].PhraseUse, THawPhraseUse::puOther);
    EXPECT_EQ(Script.Requests()[1].Text, "");
    const std::string Note = Probe::Document(F).Utf8();
    const THawEnvelope Envelope = EditorNote(F);
    EXPECT_EQ(Envelope.Cipher, Cipher);
    EXPECT_EQ(Envelope.Kdf, KdfPbkdf2);
    EXPECT_EQ(Envelope.Iterations, WrittenIterations());
    EXPECT_TRUE(CaretAtStart(F));
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Encrypted Text");
    EXPECT_EQ(Probe::BytesPanel(F)->text(), BytesText(Note.size()));
    // No step of the typing is kept: each held the plaintext. The timer the typing started finds
    // the note settled.
    if (Probe::UndoTimer(F).isActive())
        Pause(F);
    EXPECT_EQ(Probe::Document(F).History(), QStringList{});
    // BaseText holds the raw form, in which paragraphs are separated by U+2029, so it is compared
    // with toRawText and not with toPlainText. Equality means the next edit is measured against
    // the note, not the typed text.
    EXPECT_EQ(Probe::Document(F).BaseText(), Probe::Editor(F).document()->toRawText());

    Trigger(F, "mnuSelectAll");
    Trigger(F, "mnuCopy");
    // The clipboard text has bare "\n" line ends and the note has "\r\n", so they are widened
    // before comparing. A clipboard that already held "\r\n" would become "\r\r\n" and fail here.
    EXPECT_EQ(QGuiApplication::clipboard()->text().replace("\n", "\r\n").toStdString(), Note);

    TfrmMain Fresh(QDir(FFolder.path()).filePath("fresh.ini").toStdString());
    // Picks the first other cipher this machine has. Had Decrypt used the picked cipher instead of
    // the one the note names, the text would not come back.
    for (const std::string& Other : CipherIds())
        if (Other != Cipher && PickCipher(Fresh, Other))
            break;
    Trigger(Fresh, "mnuPaste");
    EXPECT_EQ(Probe::TypePanel(Fresh)->text(), " Encrypted Text");
    // Drops the two requests from Encrypt, so that index 0 below is Decrypt's own.
    Script.Clear();
    Script.Phrase(Phrase);
    Decrypt(Fresh);
    ASSERT_EQ(Script.Requests().size(), 1u) << "no message";
    EXPECT_EQ(Script.Requests()[0].Kind, TUiAsk::uaPhrase);
    EXPECT_EQ(Script.Requests()[0].PhraseKind, THawPhraseKind::pkEnter);
    EXPECT_EQ(Script.Requests()[0].PhraseUse, THawPhraseUse::puOpenNote) << "no scramble box";
    EXPECT_EQ(Script.Requests()[0].Text, DecryptPrompt);
    EXPECT_EQ(Probe::Document(Fresh).Text(), Typed);
    EXPECT_TRUE(CaretAtStart(Fresh));
    EXPECT_EQ(Probe::TypePanel(Fresh)->text(), " Normal Text");
    // Counts UTF-8 bytes with "\r\n" as two: the euro sign is one QChar but adds three bytes.
    EXPECT_EQ(Probe::BytesPanel(Fresh)->text(), BytesText(Typed.toUtf8().size()));
    Fresh.close();
}

// The ids are written out rather than read from CipherIds(), so each has its test, and one without
// a provider is reported as skipped.
INSTANTIATE_TEST_SUITE_P(Ciphers, TCipherRoundTrip,
                         ::testing::Values("aes-256-gcm", "aes-256-cbc-hmac", "chacha20-poly1305"));

TEST_F(TCryptoCommandTest, ANoteSavedAndOpenedAgainDecryptsToTheTypedText) {
    TfrmMain& F = MakeActiveForm();
    Type(Probe::Editor(F), QString::fromUtf8("caf\xC3\xA9 at noon\nbring the map"));
    const QString Typed = QString::fromUtf8("caf\xC3\xA9 at noon\r\nbring the map");
    Script.Phrase("tulip");
    Script.Phrase("tulip");
    Encrypt(F);
    const std::string Note = Probe::Document(F).Utf8();
    ASSERT_EQ(ClassifyText(Note), TTextKind::tkEncrypted);

    const QString Path = QDir(FFolder.path()).filePath("letter.haw");
    Script.SaveFile(Path);
    Trigger(F, "mnuSaveAs");
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    // The file is opened without the Text flag, so the bytes are compared as they lie on disk: the
    // UTF-8 byte order mark, then the note with its "\r\n" untranslated. Opening it below must
    // take the mark off again, or the text would differ from Note.
    EXPECT_EQ(File.readAll().toStdString(), "\xEF\xBB\xBF" + Note);
    File.close();

    // Meant for New, which finds the note still in the editor and asks before clearing it.
    Script.Yes();
    Trigger(F, "mnuNew");
    Script.OpenFile(Path);
    Trigger(F, "mnuOpen"); // the editor is empty: no question
    EXPECT_EQ(Probe::Document(F).Utf8(), Note);
    Script.Phrase("tulip");
    Decrypt(F);
    EXPECT_EQ(Probe::Document(F).Text(), Typed);
    EXPECT_TRUE(Script.Warnings().isEmpty()) << Script.Warnings().join('|').toStdString();
    EXPECT_EQ(Script.Unanswered(), 0);
}

// ---------------------------------------------------------------------------------------------
// Scrambled notes

TEST_F(TCryptoCommandTest, ScrambleSealsAtOnceUnderTheBusyPointerAndOpensWithoutAQuestion) {
    TfrmMain& F = MakeForm();
    ASSERT_TRUE(PickCipher(F, "aes-256-cbc-hmac"));
    // The leading U+FEFF looks like a byte order mark, and the blanks and closing breaks look like
    // padding. All of it belongs to the text and must come back.
    const QString Text = QChar(0xFEFF) + QString("  meet me\r\n\r\n");
    Probe::Document(F).Load(Text);
    {
        // The parentheses matter: they make Count bytes of 0xA5, while braces would make a list of
        // two elements. The inner scope ends before Decrypt, so the replaced source serves Encrypt
        // alone.
        const TRandomSource Random([](int Count) { return Bytes(std::size_t(Count), 0xA5); });
        Script.Scramble();
        Encrypt(F);
        EXPECT_EQ(Random.BusyAtDraw, (std::vector<bool>{true, true})) << "salt, then the nonce";
    }
    EXPECT_EQ(Kinds(Script), std::vector<TUiAsk>{TUiAsk::uaPhrase}) << "no confirmation";
    const THawEnvelope Envelope = EditorNote(F);
    EXPECT_EQ(Envelope.Cipher, "aes-256-cbc-hmac");
    EXPECT_EQ(Envelope.Kdf, KdfNone);
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Scrambled Text");
    EXPECT_TRUE(CaretAtStart(F));

    // Without this the phrase request from Encrypt would still be listed, and the empty list below
    // could not show that Decrypt asked nothing.
    Script.Clear();
    Decrypt(F);
    EXPECT_TRUE(Script.Requests().empty()) << "a scrambled note needs no phrase";
    EXPECT_EQ(Probe::Document(F).Text(), Text) << "a leading U+FEFF is text too";
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Normal Text");
    EXPECT_TRUE(CaretAtStart(F));
}

TEST_F(TCryptoCommandTest, EncryptingANoteAsksFirstAndEachDecryptTakesOffOneLayer) {
    TfrmMain& F = MakeForm();
    // The inner note has a phrase and the outer one is scrambled, so the type panel tells at each
    // step which layer is on top.
    const QString Inner = QString::fromStdString(PhraseNote());
    Probe::Document(F).Load(Inner);
    Script.Yes();
    Script.Scramble();
    Encrypt(F);
    ASSERT_EQ(Kinds(Script), (std::vector<TUiAsk>{TUiAsk::uaConfirm, TUiAsk::uaPhrase}));
    EXPECT_EQ(Script.Requests()[0].Text,
              "This text is already encrypted.  Are you sure you want to encrypt it again?");
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Scrambled Text");
    EXPECT_NE(Probe::Document(F).Text(), Inner);

    // Nothing is queued here: the outer layer is scrambled and opens by itself. Just one layer
    // comes off, which leaves the inner note still sealed.
    Decrypt(F);
    EXPECT_EQ(Probe::Document(F).Text(), Inner);
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Encrypted Text") << "the inner note's kind";
    Script.Clear();
    Script.Phrase("right phrase");
    Decrypt(F);
    EXPECT_EQ(Probe::Document(F).Text(), "secret text");
    EXPECT_EQ(Script.Requests().size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// History

// Undo after Decrypt gives back exactly the note it replaced, and each Undo after that goes on
// from there. Encrypt leaves no history, however the text came to be: every step of it held the
// plaintext or an earlier draft, and the note now keeps the text; Decrypt gives it back.
struct THistoryRow {
    const char* Name;
    std::function<void(TUiScript&, TfrmMain&)> Make; // leaves the text to replace
    // True runs Decrypt on what Make left; false runs Encrypt with the scramble box, so that the
    // closing Decrypt needs no phrase.
    bool Decrypts;
    QStringList Undos; // the texts Undo gives in turn, before "nothing to undo"
};

TEST_F(TCryptoCommandTest, UndoAfterDecryptGivesBackTheNoteAndEncryptLeavesNoHistory) {
    const QString Note = QString::fromStdString(ScrambledNote("aes-256-gcm", ToBytes("opened")));
    const auto WriteFile = [this](const char* Name, const QByteArray& Data) {
        const QString Path = QDir(FFolder.path()).filePath(QLatin1String(Name));
        // File is closed, and its data flushed, when the lambda returns, so the window reads a
        // complete file from the path.
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Data);
        return Path;
    };
    const THistoryRow Rows[] = {
        {"typed in pauses",
         [](TUiScript&, TfrmMain& F) {
             // Each pause closes one step, so Encrypt meets a history of several. The next row
             // types without a pause, which leaves the timer still running when Encrypt starts.
             for (const char* Words : {"one", " two", " three"}) {
                 QTest::keyClicks(&Probe::Editor(F), Words);
                 Pause(F);
             }
         },
         false,
         {}},
        {"typed in one burst",
         [](TUiScript&, TfrmMain& F) { QTest::keyClicks(&Probe::Editor(F), "one two three"); },
         false,
         {}},
        {"opened from a file",
         [&](TUiScript& Script, TfrmMain& F) {
             Script.OpenFile(WriteFile("words.txt", "one two three"));
             Trigger(F, "mnuOpen");
         },
         false,
         {}},
        {"a dropped file",
         [&](TUiScript&, TfrmMain& F) {
             // The two events below keep a pointer to Data and not a copy, so it has to live until
             // both are delivered.
             QMimeData Data;
             Data.setUrls({QUrl::fromLocalFile(WriteFile("dropped.txt", "one two three"))});
             QDragEnterEvent Enter({10, 10}, Qt::CopyAction, &Data, Qt::LeftButton, {});
             QApplication::sendEvent(&F, &Enter);
             QDropEvent Dropped({10, 10}, Qt::CopyAction, &Data, Qt::LeftButton, {});
             QApplication::sendEvent(&F, &Dropped);
             // Lets work that the drop has put off to the event loop finish, so the text is in the
             // editor before the row goes on to Encrypt.
             QCoreApplication::processEvents();
         },
         false,
         {}},
        {"after Replace All",
         [](TUiScript&, TfrmMain& F) {
             // The text becomes "one two 3" and then "one two three". Both replacements put their
             // step on top of the typed one, so there is more than typing for Encrypt to drop.
             QTest::keyClicks(&Probe::Editor(F), "1 two 3");
             Pause(F);
             Trigger(F, "mnuReplace");
             F.findChild<QLineEdit*>("edtFind")->setText("1");
             F.findChild<QLineEdit*>("edtReplace")->setText("one");
             F.findChild<QPushButton*>("btnReplaceAll")->click();
             F.findChild<QLineEdit*>("edtFind")->setText("3");
             F.findChild<QLineEdit*>("edtReplace")->setText("three");
             F.findChild<QPushButton*>("btnReplaceAll")->click();
         },
         false,
         {}},
        {"encrypted twice",
         [](TUiScript& Script, TfrmMain& F) {
             QTest::keyClicks(&Probe::Editor(F), "one two three");
             Script.Scramble();
             Encrypt(F);
             // Queued ahead of the scramble answer that the loop adds, in the order the second
             // Encrypt asks: first whether to go on, then for the phrase.
             Script.Yes(); // encrypt the note again
         },
         false,
         {}},
        {"a note opened from a file, decrypted",
         [&](TUiScript& Script, TfrmMain& F) {
             Script.OpenFile(WriteFile("note.haw", Note.toUtf8()));
             Trigger(F, "mnuOpen");
         },
         true,
         {Note.split(QStringLiteral("\r\n")).join(u'\n')}},
    };
    for (const THistoryRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Script.Clear();
        TfrmMain& F = MakeActiveForm();
        Row.Make(Script, F);
        if (Row.Decrypts) {
            Decrypt(F);
            ASSERT_EQ(Probe::Document(F).Text(), "opened");
        }
        // Taken before Encrypt runs, so in the encrypt rows this is the text about to be sealed.
        // In "encrypted twice" that text is itself a note, and the single Decrypt at the end gives
        // back that note, not the words. Decrypt rows do not use it.
        const QString Encrypted = Probe::Editor(F).toPlainText();
        if (!Row.Decrypts) {
            Script.Scramble();
            Encrypt(F);
            ASSERT_TRUE(Probe::Document(F).IsNote());
        }
        EXPECT_TRUE(Script.Warnings().isEmpty()) << Script.Warnings().join(u'|').toStdString();
        for (const QString& Expected : Row.Undos) {
            Trigger(F, "mnuUndo");
            // toPlainText ends lines with a bare "\n", which is why the row's expected note is
            // split at "\r\n" and joined again with "\n".
            EXPECT_EQ(Probe::Editor(F).toPlainText(), Expected);
        }
        EXPECT_TRUE(Script.Warnings().isEmpty());
        const QString Last = Probe::Editor(F).toPlainText();
        // One Undo more than the row lists. It has to warn and leave the text alone; a step left
        // over from the plaintext would show up here instead.
        Trigger(F, "mnuUndo");
        EXPECT_EQ(Script.Warnings(), QStringList{"No action can be undone at this time."});
        EXPECT_EQ(Probe::Editor(F).toPlainText(), Last) << "the last Undo changed nothing";
        if (!Row.Decrypts) {
            EXPECT_TRUE(Probe::Document(F).IsNote()) << "Undo after Encrypt gave back a text";
            Decrypt(F);
            EXPECT_EQ(Probe::Editor(F).toPlainText(), Encrypted) << "Decrypt gives the text back";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Refusals and failures: a message (or none), the text and the history as they were.

enum class TFault : std::uint8_t { fNone, fNoChaCha, fNoRandom };

struct TRefusalRow {
    const char* Name;
    // A function, so a note is sealed when its row runs and before the row's fault is set. The
    // chacha20-poly1305 note can then be made although its provider is missing by the time Decrypt
    // reads it.
    std::function<std::string()> Text;
    std::function<void(TUiScript&)> Answers;
    bool IsEncrypt;
    QString Warning; // empty: no warning
    // The dialogs in order, the warning box included, so a row with a Warning ends in uaWarning.
    std::vector<TUiAsk> Asked;
    // Selected before the fault is set, since a cipher without a provider could not be picked.
    // Null leaves the picker as it is.
    const char* Pick = "aes-256-gcm";
    TFault Fault = TFault::fNone;
};

TEST_F(TCryptoCommandTest, RefusalsAndFailuresLeaveTheTextAsItWas) {
    using enum TUiAsk;
    // These three build the row's functions. Text and Phrases capture their arguments by value,
    // because the functions are called long after the arguments are gone.
    const auto Text = [](std::string S) { return [S] { return S; }; };
    const auto None = [](TUiScript&) {};
    const auto Phrases = [](std::vector<std::string> P) {
        return [P](TUiScript& S) {
            for (const std::string& One : P)
                S.Phrase(One);
        };
    };
    const TRefusalRow Rows[] = {
        {"encrypt, empty", Text(""), None, true, "There is no text to encrypt.", {uaWarning}},
        {"encrypt, blanks and line breaks",
         Text(" \t\r\n\r\n  "),
         None,
         true,
         "There is no text to encrypt.",
         {uaWarning}},
        {"encrypt, first dialog cancelled",
         Text("hi"),
         [](TUiScript& S) { S.Cancel(uaPhrase); },
         true,
         "",
         {uaPhrase}},
        {"encrypt, empty phrase without the scramble box",
         Text("hi"),
         Phrases({""}),
         true,
         "A phrase is required, or tick \"Scramble without a phrase\".",
         {uaPhrase, uaWarning}},
        {"encrypt, confirmation cancelled",
         Text("hi"),
         [](TUiScript& S) {
             S.Phrase("abc");
             S.Cancel(uaPhrase);
         },
         true,
         "",
         {uaPhrase, uaPhrase}},
        {"encrypt, phrases differ in letter case",
         Text("hi"),
         Phrases({"Secret", "secret"}),
         true,
         "The phrases entered do not match.",
         {uaPhrase, uaPhrase, uaWarning}},
        {"encrypt, a note and the answer No",
         [] { return ScrambledNote("aes-256-gcm"); },
         [](TUiScript& S) { S.No(); },
         true,
         "",
         {uaConfirm}},
        {"encrypt, no random bytes",
         Text("hi"),
         Phrases({"p", "p"}),
         true,
         "The text could not be encrypted: BCryptGenRandom failed (-1073741823)",
         {uaPhrase, uaPhrase, uaWarning},
         "aes-256-gcm",
         TFault::fNoRandom},
        {"encrypt, the picked cipher's provider gone",
         Text("hi"),
         [](TUiScript& S) { S.Scramble(); },
         true,
         "The text could not be encrypted: This machine has no provider for chacha20-poly1305",
         {uaPhrase, uaWarning},
         "chacha20-poly1305",
         TFault::fNoChaCha},
        {"decrypt, empty", Text(""), None, false, "There is no text to decrypt.", {uaWarning}},
        {"decrypt, blanks",
         Text("\r\n \t\r\n"),
         None,
         false,
         "There is no text to decrypt.",
         {uaWarning}},
        {"decrypt, plain text",
         Text("Dear Ana"),
         None,
         false,
         Message(TNoteStatus::nsNotArmoured),
         {uaWarning}},
        {"decrypt, bad header",
         [] { return WithHeader(PhraseNote(), "HAW/2/", "HAW/two/"); },
         None,
         false,
         Message(TNoteStatus::nsBadHeader),
         {uaWarning}},
        {"decrypt, newer version",
         [] { return WithHeader(PhraseNote(), "HAW/2/", "HAW/9/"); },
         None,
         false,
         Message(TNoteStatus::nsNewerVersion),
         {uaWarning}},
        {"decrypt, no provider for the note's cipher",
         [] { return ScrambledNote("chacha20-poly1305"); },
         None,
         false,
         Message(TNoteStatus::nsNoProvider),
         {uaWarning},
         "aes-256-gcm",
         TFault::fNoChaCha},
        {"decrypt, body too short for its cipher",
         ShortCbcNote,
         None,
         false,
         Message(TNoteStatus::nsDamaged),
         {uaWarning}},
        {"decrypt, phrase dialog cancelled",
         PhraseNote,
         [](TUiScript& S) { S.Cancel(uaPhrase); },
         false,
         "",
         {uaPhrase}},
        {"decrypt, wrong phrase",
         PhraseNote,
         Phrases({"Right phrase"}),
         false,
         Message(TNoteStatus::nsWrongPhrase),
         {uaPhrase, uaWarning}},
        {"decrypt, scramble box ticked on a note with a phrase",
         PhraseNote,
         [](TUiScript& S) { S.Scramble(); },
         false,
         Message(TNoteStatus::nsWrongPhrase),
         {uaPhrase, uaWarning}},
    };

    // One window serves all the rows, so a refusal that left it in a bad state would also show in
    // the rows after it.
    TfrmMain& F = MakeForm();
    for (const TRefusalRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Script.Clear();
        if (Row.Pick && !PickCipher(F, Row.Pick)) {
            ADD_FAILURE() << "no " << Row.Pick << " on this machine";
            continue;
        }
        const QString Before = QString::fromStdString(Row.Text());
        Probe::Document(F).Load(Before);
        // Read after Load, so the later comparison shows whether the command changed the type
        // shown for this very text.
        const QString Kind = Probe::TypePanel(F)->text();
        Row.Answers(Script);
        {
            // The fault lasts for this block alone. Leaving it restores the provider or the random
            // source, so neither the checks below nor the next row run under it. The pointers stay
            // null in rows without a fault.
            std::unique_ptr<TMissingProviders> NoChaCha;
            std::unique_ptr<TRandomSource> NoRandom;
            if (Row.Fault == TFault::fNoChaCha)
                NoChaCha = std::make_unique<TMissingProviders>(
                    std::vector<std::string>{"CHACHA20_POLY1305"});
            if (Row.Fault == TFault::fNoRandom)
                NoRandom = std::make_unique<TRandomSource>(
                    [](int) -> Bytes { throw EHawCrypto("BCryptGenRandom failed (-1073741823)"); });
            if (Row.IsEncrypt)
                Encrypt(F);
            else
                Decrypt(F);
        }
        EXPECT_EQ(Kinds(Script), Row.Asked);
        EXPECT_EQ(Script.Warnings(),
                  Row.Warning.isEmpty() ? QStringList() : QStringList{Row.Warning});
        EXPECT_EQ(Script.Pending(), 0u) << "every scripted answer was asked for";
        EXPECT_EQ(Probe::Document(F).Text(), Before);
        EXPECT_TRUE(Probe::Document(F).History().isEmpty());
        EXPECT_EQ(Probe::TypePanel(F)->text(), Kind);
        // Checked in each row, so that a pointer left by a failed command is reported under that
        // row's name. TearDown would see it at the end, without the name.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(TCryptoCommandTest, AnOpenedTextThatIsNotUtf8IsAnErrorAndTheNoteStays) {
    TfrmMain& F = MakeForm();
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is "(" and no continuation byte. The note
    // itself is intact, so the cipher accepts it and the failure comes after the opening, when the
    // bytes are to become text.
    const QString Note =
        QString::fromStdString(ScrambledNote("aes-256-gcm", Bytes{'a', 0xC3, 0x28}));
    Probe::Document(F).Load(Note);
    // The selection makes the byte panel show a selected count, which the last checks look for
    // after the error.
    Probe::Editor(F).selectAll();
    Decrypt(F);
    // Filters by kind: this failure has to come as an error box, while the refusals in the table
    // above are warnings.
    const std::vector<TUiRequest> Errors = Script.Requests(TUiAsk::uaError);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].Caption, "Hush-And-Write");
    EXPECT_EQ(Errors[0].Text, "The decrypted text is not valid UTF-8.");
    EXPECT_TRUE(Script.Warnings().isEmpty());
    EXPECT_EQ(Probe::Document(F).Text(), Note);
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
    // The status bar was refreshed: the selection shows in the byte panel again.
    EXPECT_EQ(Probe::BytesPanel(F)->text(), QStringLiteral(" %1 bytes selected").arg(Note.size()));
    EXPECT_EQ(Probe::TypePanel(F)->text(), " Scrambled Text");
}

} // namespace
} // namespace haw::test
