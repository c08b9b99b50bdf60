// The editor's languages: every catalogue complete and faithful to what must not change, the
// window built in each language, English wherever no catalogue applies, and room in every
// dialog for captions longer than the English ones.
#include "dialogs_support.h"
#include "notes/envelope.h"
#include "notes/properties.h"
#include "session/command_rules.h"
#include "session/status_texts.h"
#include "support/note_vector_file.h"
#include "ui/about_form.h"
#include "ui/font_dialog.h"
#include "ui/help_form.h"
#include "ui/main_form.h"
#include "ui/password_form.h"
#include "ui/properties_form.h"
#include "ui/translations.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#ifndef HAW_TRANSLATIONS_DIR
#error "HAW_TRANSLATIONS_DIR names the folder of the .ts files"
#endif

// Test names and failures show a language as its text.
void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << Text.toStdString();
}

namespace haw {
namespace {

// Has to stay in sorted order, because the list built into the program is sorted and then compared
// with it. It also supplies the parameter for the Catalogue and Translated suites, so a language
// added here runs through both.
const QStringList Languages{QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr"),
                            QStringLiteral("pt_BR")};

struct TMessage {
    QString Context;
    QString Source;
    QString Translation;
    QString Type;   // "unfinished", "vanished", "obsolete" or empty
    int Count = -1; // for a plural form, a count it is the form of (every language here has two)
};

// The messages of translations/hush-and-write_<Language>.ts, read as Qt Linguist writes them.
std::vector<TMessage> ReadCatalogue(const QString& Language) {
    QFile File(QStringLiteral(HAW_TRANSLATIONS_DIR "/hush-and-write_%1.ts").arg(Language));
    if (!File.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + File.fileName().toStdString());
    std::vector<TMessage> Messages;
    QXmlStreamReader Xml(&File);
    QString Context;
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (Xml.name() == u"name") {
            Context = Xml.readElementText();
        } else if (Xml.name() == u"message") {
            const bool Numerus = Xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            TMessage Message{Context, {}, {}, {}};
            QStringList Forms;
            while (Xml.readNextStartElement()) {
                if (Xml.name() == u"source") {
                    Message.Source = Xml.readElementText();
                } else if (Xml.name() == u"translation") {
                    Message.Type = Xml.attributes().value(QStringLiteral("type")).toString();
                    if (!Numerus)
                        Message.Translation = Xml.readElementText();
                    else
                        while (Xml.readNextStartElement())
                            Forms << Xml.readElementText();
                } else {
                    Xml.skipCurrentElement();
                }
            }
            if (!Numerus)
                Messages.push_back(Message);
            // A text with plural forms: each form is a message of its own to the checks.
            for (qsizetype I = 0; I < Forms.size(); ++I) {
                Messages.push_back(Message);
                Messages.back().Translation = Forms.at(I);
                Messages.back().Count = I == 0 ? 1 : 2;
            }
        }
    }
    if (Xml.hasError())
        throw std::runtime_error(Xml.errorString().toStdString());
    return Messages;
}

// Collects the whole matches with their number, in no particular order: a text with "%1" twice
// gives two entries. Callers that care just about presence turn the result into a set.
std::multiset<QString> Matches(const QRegularExpression& Pattern, const QString& Text) {
    std::multiset<QString> Found;
    for (auto It = Pattern.globalMatch(Text); It.hasNext();)
        Found.insert(It.next().captured());
    return Found;
}

// Names a message in a failure by its context and the first 60 characters of its source, which
// keeps the long help texts out of the output.
std::string Show(const TMessage& M) {
    return (M.Context + QStringLiteral(": ") + M.Source.left(60)).toStdString();
}

class Catalogue : public ::testing::TestWithParam<QString> {};

TEST_P(Catalogue, EveryMessageIsTranslatedAndFinished) {
    const std::vector<TMessage> Messages = ReadCatalogue(GetParam());
    // A nearly empty catalogue would pass the loop below for want of messages, so a minimum number
    // is required first.
    ASSERT_GT(Messages.size(), 100U);
    for (const TMessage& M : Messages) {
        // A finished message has no type. Vanished and obsolete entries fail as well as unfinished
        // ones, so old texts have to be removed from the file.
        EXPECT_TRUE(M.Type.isEmpty()) << M.Type.toStdString() << " " << Show(M);
        EXPECT_FALSE(M.Translation.trimmed().isEmpty()) << Show(M);
    }
}

// What a translation must carry over unchanged: placeholders, shortcuts, the program's name,
// cipher and key-derivation identifiers, and the example note (a note is never translated).
TEST_P(Catalogue, KeepsWhatIsNotTranslated) {
    const QRegularExpression Placeholders(QStringLiteral("%(?:[1-9]|n|s)"));
    const QRegularExpression Kept(
        QStringLiteral(
            R"(Ctrl\+\w+|\bF1\b|Hush-And-Write|HushAndWrite(?:\.ini|/)|OpenSSL|\.haw\b|)"
            R"(AES-256(?:-GCM|-CBC)?|ChaCha20(?:-Poly1305)?|HMAC-SHA256|PBKDF2(?:-HMAC-SHA256)?|)"
            R"(^  .*(?:HUSH-AND-WRITE|HAW/|salt=|<base64).*$)"),
        QRegularExpression::MultilineOption);
    for (const TMessage& M : ReadCatalogue(GetParam())) {
        // A translation may write a number in its language's digits (%L1 for %1).
        EXPECT_EQ(Matches(Placeholders, QString(M.Translation).replace(QStringLiteral("%L"), "%")),
                  Matches(Placeholders, M.Source))
            << Show(M);
        const std::multiset<QString> Source = Matches(Kept, M.Source);
        const std::multiset<QString> Translated = Matches(Kept, M.Translation);
        EXPECT_EQ(std::set<QString>(Translated.begin(), Translated.end()),
                  std::set<QString>(Source.begin(), Source.end()))
            << Show(M);
        // The status panels' texts start with a blank, as the English ones do.
        EXPECT_EQ(M.Translation.startsWith(u' '), M.Source.startsWith(u' ')) << Show(M);
        if (!M.Source.contains(u'\n')) {
            EXPECT_FALSE(M.Translation.contains(u'\n')) << "one line stays one: " << Show(M);
        }
    }
}

// The lambda makes the language the last part of the test's name, as in
// Languages/Catalogue.KeepsWhatIsNotTranslated/pt_BR. GoogleTest takes letters, digits and
// underscores there, so "pt_BR" works where "pt-BR" would not.
INSTANTIATE_TEST_SUITE_P(Languages, Catalogue, ::testing::ValuesIn(Languages),
                         [](const auto& Info) { return Info.param.toStdString(); });

// --- the windows, as a user meets them

// Every text a window shows or announces: captions, hints, accessible names, menu items, list
// rows, the help topics.
QStringList Texts(const QWidget& Window) {
    QStringList All{Window.windowTitle()};
    // findChildren() returns descendants only, so the window is put in by hand to get its own hint
    // and accessible name.
    std::vector<const QWidget*> Widgets{&Window};
    for (const QWidget* W : Window.findChildren<QWidget*>())
        Widgets.push_back(W);
    for (const QWidget* W : Widgets) {
        All << W->toolTip() << W->accessibleName();
        if (const auto* Label = qobject_cast<const QLabel*>(W))
            All << Label->text();
        if (const auto* Button = qobject_cast<const QAbstractButton*>(W))
            All << Button->text();
        if (const auto* List = qobject_cast<const QListWidget*>(W))
            for (int I = 0; I < List->count(); ++I)
                All << List->item(I)->text();
        if (const auto* Box = qobject_cast<const QComboBox*>(W))
            for (int I = 0; I < Box->count(); ++I)
                All << Box->itemText(I);
        // A text field the user can edit holds a note and not a caption, so its content does not
        // count as text of the program.
        if (const auto* Body = qobject_cast<const QPlainTextEdit*>(W); Body && Body->isReadOnly())
            All << Body->toPlainText();
    }
    // An action without a hint of its own gives its caption without the mnemonic mark, so
    // "&Encrypt" also adds "Encrypt".
    for (const QAction* Item : Window.findChildren<QAction*>())
        All << Item->text() << Item->toolTip();
    // Most widgets lack some of these texts. The empty ones are dropped so that the size of the
    // list says how much text was really found.
    All.removeAll(QString());
    return All;
}

// Builds the windows and dialogs of the editor in whatever language is installed.
class TWindows {
public:
    TWindows() {
        if (!FFolder.isValid())
            throw std::runtime_error("no temporary folder");
        Main = std::make_unique<TfrmMain>(
            QDir(FFolder.path()).filePath(QStringLiteral("HushAndWrite.ini")).toStdString());
        Main->show();
        // The find bar as Edit › Replace shows it: its controls are made when it first opens.
        Main->findChild<QAction*>(QStringLiteral("mnuReplace"))->trigger();
        Password.show();
        Properties.Load(GatherProperties("plain"));
        Properties.show();
        Help.show();
        About.show();
        QCoreApplication::processEvents();
    }

    // The font dialog is built but not shown. Checks that go through this list therefore cannot
    // rely on a window being on the screen.
    [[nodiscard]] std::vector<QWidget*> All() {
        return {Main.get(), &Password, &Properties, &Help, &About, &Font};
    }
    [[nodiscard]] QStringList Texts() {
        QStringList Result;
        // The qualified name is needed because this method hides the free function of the same
        // name.
        for (QWidget* W : All())
            Result << haw::Texts(*W);
        // Every topic's body, not just the one shown first.
        for (const THelpTopic& Topic : HelpTopics())
            Result << Topic.Title << Topic.Body;
        return Result;
    }

    // Declared first and so destroyed last: the folder that holds the settings file outlives the
    // window using it.
    QTemporaryDir FFolder;
    std::unique_ptr<TfrmMain> Main;
    TfrmPassword Password;
    TfrmProperties Properties;
    TfrmHelp Help;
    TfrmAbout About;
    THawFontDialog Font{nullptr, 6, 32};
};

// The letter after a single "&", lower-cased; none when the caption has no mnemonic.
QChar Mnemonic(const QString& Caption) {
    // Looking one character ahead keeps an "&" at the very end from being read as a mnemonic or
    // reading past the text.
    for (qsizetype I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != u'&')
            continue;
        if (Caption[I + 1] != u'&')
            return Caption[I + 1].toLower();
        // Steps over both marks of "&&", which stands for a literal ampersand. "Save && E&xit"
        // therefore gives x and not a blank or a second mark.
        ++I;
    }
    return {};
}

// Each menu, the menu bar included: its captions with their mnemonics.
std::map<QString, QStringList> MenuCaptions(const TfrmMain& Window) {
    std::map<QString, QStringList> Menus;
    const QMenuBar* Bar = Window.menuBar();
    for (const QAction* Top : Bar->actions()) {
        // The captions of the bar itself are kept under a key of their own. The drop-down menus
        // are keyed by object name, which does not change with the language, so the English and
        // the translated maps can be compared by key.
        Menus[QStringLiteral("MainMenu")] << Top->text();
        if (const QMenu* Menu = Top->menu())
            for (const QAction* Item : Menu->actions())
                if (!Item->isSeparator())
                    Menus[Menu->objectName()] << Item->text();
    }
    return Menus;
}

class Translated : public ::testing::TestWithParam<QString> {
protected:
    // Runs before the test body, so windows built there find the language installed. When loading
    // fails, the ASSERT keeps the body from running.
    void SetUp() override { ASSERT_TRUE(FTranslators.Load(QLocale(GetParam()))); }
    THawTranslators FTranslators;
};

TEST(Translations, BuiltIntoTheProgramForEachLanguage) {
    QStringList Built = TranslatedLanguages();
    // Sorted first, so the order in which the program lists its languages does not matter.
    Built.sort();
    EXPECT_EQ(Built, Languages);
}

// The compiled catalogue answers each message under the context the code asks with.
TEST_P(Translated, CatalogueIsTheOneInstalled) {
    for (const TMessage& M : ReadCatalogue(GetParam()))
        EXPECT_EQ(QCoreApplication::translate(M.Context.toUtf8().constData(),
                                              M.Source.toUtf8().constData(), nullptr, M.Count),
                  M.Translation)
            << Show(M);
}

// No text of any window is left in English where the catalogue has a translation for it: a
// string that bypasses tr() or is asked for under another context shows up here.
TEST_P(Translated, NoWindowShowsAnEnglishTextThatHasATranslation) {
    // Words that are the same in both languages are left out, because a window that shows them is
    // right to do so.
    std::set<QString> Translatable;
    for (const TMessage& M : ReadCatalogue(GetParam()))
        if (M.Translation != M.Source)
            Translatable.insert(M.Source);
    TWindows Windows;
    const QStringList Shown = Windows.Texts();
    ASSERT_GT(Shown.size(), 50);
    for (const QString& Text : Shown)
        EXPECT_EQ(Translatable.count(Text), 0U) << "still in English: " << Text.toStdString();
    // The loop just proves the absence of known English texts. This confirms, for one menu item,
    // that a translation really took the place of the English caption.
    EXPECT_NE(Windows.Main->findChild<QAction*>(QStringLiteral("mnuEncrypt"))->text(),
              QStringLiteral("&Encrypt"));
}

// The same for the messages the commands show, which no window holds until they are needed.
TEST_P(Translated, MessagesAreAskedForUnderTheirCatalogueContext) {
    std::map<QString, QString> Translations;
    for (const TMessage& M : ReadCatalogue(GetParam()))
        Translations[M.Source] = M.Translation;
    const std::pair<QString, QString> Cases[] = {
        {EncryptStart(true, false).Text, "There is no text to encrypt."},
        {EncryptPhrase("", false).Text,
         "A phrase is required, or tick \"Scramble without a phrase\"."},
        {EncryptConfirmation("a", "b").Text, "The phrases entered do not match."},
        {BytesPanelText(5, 2), " %1 byte(s) selected"},
        {KindPanelText(TTextKind::tkPlain), " Normal Text"},
    };
    for (const auto& [Shown, Source] : Cases) {
        ASSERT_EQ(Translations.count(Source), 1U) << Source.toStdString();
        QString Expected = Translations.at(Source);
        if (Expected.contains(QStringLiteral("%1")))
            Expected = Expected.arg(2);
        EXPECT_EQ(Shown, Expected) << Source.toStdString();
    }
}

// Byte counts take the language's own plural forms; French and Brazilian Portuguese count
// nothing in the singular.
TEST_P(Translated, ByteCountsTakeTheLanguagesPluralForms) {
    QStringList Forms;
    for (const TMessage& M : ReadCatalogue(GetParam()))
        if (M.Source == QLatin1String(" %1 byte(s)"))
            Forms << M.Translation;
    ASSERT_EQ(Forms.size(), 2);
    const bool NoneIsOne = GetParam() == u"fr" || GetParam() == u"pt_BR";
    EXPECT_EQ(BytesPanelText(0, -1), Forms.at(NoneIsOne ? 0 : 1).arg(0));
    EXPECT_EQ(BytesPanelText(1, -1), Forms.at(0).arg(1));
    EXPECT_EQ(BytesPanelText(2, -1), Forms.at(1).arg(2));
    EXPECT_EQ(BytesPanelText(5000000001, -1), Forms.at(1).arg(5000000001));
}

// Every note the reader refuses, as Decrypt reports it in the window: in the user's language.
TEST_P(Translated, DecryptRefusalsOfEveryKindAreTranslated) {
    std::map<QString, QString> Translations;
    for (const TMessage& M : ReadCatalogue(GetParam()))
        Translations[M.Source] = M.Translation;
    std::set<TNoteStatus> Seen;
    for (const test::TNoteVector& Vector : test::LoadNoteVectors()) {
        std::string Text = Vector.Note;
        THawEnvelope Envelope;
        std::span<std::uint8_t> Sealed;
        bool NeedsPhrase = false;
        const THawStep Step = DecryptRead(Text, Envelope, Sealed, NeedsPhrase);
        if (Step.Kind != THawStep::skRefuse)
            continue;
        SCOPED_TRACE(Vector.Name);
        // The reader's own verdict on the same text says which message it is.
        THawEnvelope Ignored;
        TNoteStatus Status = TNoteStatus::nsOk;
        std::string Detail;
        ASSERT_FALSE(ReadNote(Vector.Note, Ignored, Status, Detail));
        const QString Source = QString::fromStdString(NoteStatusMessage(Status));
        ASSERT_EQ(Translations.count(Source), 1U) << Source.toStdString();
        EXPECT_EQ(Step.Text, Translations.at(Source));
        Seen.insert(Status);
    }
    for (const TNoteStatus Status : {TNoteStatus::nsNotArmoured, TNoteStatus::nsBadHeader,
                                     TNoteStatus::nsNewerVersion, TNoteStatus::nsDamaged})
        EXPECT_EQ(Seen.count(Status), 1U) << NoteStatusMessage(Status);
}

TEST_P(Translated, EachMenuHasDistinctMnemonics) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const TfrmMain Window(QDir(Folder.path()).filePath("HushAndWrite.ini").toStdString());
    const QTemporaryDir EnglishFolder;
    std::map<QString, QStringList> English;
    {
        // The reference window has to be built with no catalogue loaded, and its captions are read
        // before the language comes back.
        FTranslators.Unload();
        const TfrmMain EnglishWindow(
            QDir(EnglishFolder.path()).filePath("HushAndWrite.ini").toStdString());
        English = MenuCaptions(EnglishWindow);
        ASSERT_TRUE(FTranslators.Load(QLocale(GetParam())));
    }
    const std::map<QString, QStringList> Menus = MenuCaptions(Window);
    // The menu bar plus its four menus.
    ASSERT_EQ(Menus.size(), 5U);
    for (const auto& [Menu, Captions] : Menus) {
        const QStringList& Originals = English.at(Menu);
        // The two lists are walked with one index, so they must be equally long.
        ASSERT_EQ(Captions.size(), Originals.size()) << Menu.toStdString();
        std::set<QChar> Seen;
        for (qsizetype I = 0; I < Captions.size(); ++I) {
            const QChar Key = Mnemonic(Captions[I]);
            // An item keeps a mnemonic exactly when the English one has one.
            EXPECT_EQ(Key.isNull(), Mnemonic(Originals[I]).isNull()) << Captions[I].toStdString();
            // Counts the marks themselves, so a doubled "&&" fails here as well as a second
            // mnemonic.
            EXPECT_LE(Captions[I].count(u'&'), 1) << Captions[I].toStdString();
            if (!Key.isNull()) {
                // insert() reports false when the letter is already taken. Seen starts empty for
                // each menu, so the same letter may be used again in a different one; letters are
                // lower-cased, so "&S" and "&s" clash.
                EXPECT_TRUE(Seen.insert(Key).second)
                    << Menu.toStdString() << ": '" << QString(Key).toStdString()
                    << "' is taken twice, again by " << Captions[I].toStdString();
            }
        }
    }
}

TEST_P(Translated, ShortcutsStayAsInEnglish) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const TfrmMain Window(QDir(Folder.path()).filePath("HushAndWrite.ini").toStdString());
    const std::pair<const char*, const char*> Keys[] = {
        {"mnuNew", "Ctrl+N"},     {"mnuOpen", "Ctrl+O"},     {"mnuSaveAs", "Ctrl+S"},
        {"mnuEncrypt", "Ctrl+E"}, {"mnuDecrypt", "Ctrl+D"},  {"mnuProperties", "Ctrl+T"},
        {"mnuUndo", "Ctrl+Z"},    {"mnuDelete", "Ctrl+Del"}, {"mnuContents", "F1"},
    };
    // The portable form is read with the English key names in any language, so "Ctrl" and "Del"
    // mean the same keys here even where a translation shows other names.
    for (const auto& [Name, Key] : Keys)
        EXPECT_EQ(Window.findChild<QAction*>(QLatin1String(Name))->shortcut(),
                  QKeySequence(QLatin1String(Key), QKeySequence::PortableText))
            << Name;
}

// What the menus, the About box and the catalogue write in the language, the toolbar, Text
// Properties and Open's complaints write too: the menus' key names, the numbers' separators, the
// reasons a file is not text.
TEST_P(Translated, KeysNumbersAndFileReasonsSpeakTheWindowsLanguage) {
    std::map<QString, QString> Translations;
    for (const TMessage& M : ReadCatalogue(GetParam()))
        Translations[M.Source] = M.Translation;
    TWindows Windows;
    const std::pair<const char*, const char*> Buttons[] = {
        {"btnNew", "mnuNew"},         {"btnOpen", "mnuOpen"}, {"btnSave", "mnuSaveAs"},
        {"btnCut", "mnuCut"},         {"btnCopy", "mnuCopy"}, {"btnPaste", "mnuPaste"},
        {"btnDelete", "mnuDelete"},   {"btnUndo", "mnuUndo"}, {"btnEncrypt", "mnuEncrypt"},
        {"btnDecrypt", "mnuDecrypt"},
    };
    for (const auto& [ButtonName, ItemName] : Buttons) {
        const auto* Button = Windows.Main->findChild<QAbstractButton*>(QLatin1String(ButtonName));
        const auto* Item = Windows.Main->findChild<QAction*>(QLatin1String(ItemName));
        const QString Keys = Item->shortcut().toString(QKeySequence::NativeText);
        EXPECT_TRUE(Button->toolTip().endsWith(QStringLiteral(" (") + Keys + QStringLiteral(")")))
            << ButtonName << ": " << Button->toolTip().toStdString();
        EXPECT_EQ(Button->accessibleName(), Button->toolTip()) << ButtonName;
    }
    if (GetParam() == QStringLiteral("de")) {
        EXPECT_EQ(Windows.Main->findChild<QAbstractButton*>(QStringLiteral("btnNew"))->toolTip(),
                  QStringLiteral("Neu (Strg+N)"));
    }

    const QString Iterations = QLocale(GetParam()).toString(600000);
    EXPECT_TRUE(
        Windows.About.findChild<QLabel*>(QStringLiteral("lblCrypto"))->text().contains(Iterations));
    THawProperties Sealed;
    Sealed.IsNote = true;
    Sealed.Size = 200;
    Sealed.CipherName = "AES-256-GCM (recommended)";
    Sealed.Iterations = 600000;
    Sealed.KeyBits = 256;
    Windows.Properties.Load(Sealed);
    EXPECT_EQ(Windows.Properties.findChild<QLineEdit*>(QStringLiteral("edtKdf"))->text(),
              QStringLiteral("PBKDF2-HMAC-SHA256, ") +
                  Translations.at(QStringLiteral("%1 iterations, %2-bit key"))
                      .replace(QStringLiteral("%L1"), Iterations)
                      .replace(QStringLiteral("%2"), QStringLiteral("256")));

    TUiScript Script;
    const std::pair<QByteArray, QString> Files[] = {
        {QByteArray("h\0i\0", 4),
         Translations.at(QStringLiteral("the file looks like UTF-16; only UTF-8 is supported"))},
        {QByteArray("caf\xE9 au lait"),
         Translations.at(QStringLiteral("the file is not valid UTF-8 (invalid byte at offset %1)"))
             .arg(3)},
        {QByteArray("x\xE2\x82"),
         Translations.at(
             QStringLiteral("the file is not valid UTF-8 (it ends in the middle of a character)"))},
    };
    const QString Path = Windows.FFolder.filePath(QStringLiteral("text.txt"));
    for (const auto& [Data, Reason] : Files) {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(File.write(Data), Data.size());
        File.close();
        Script.Clear();
        Windows.Main->OpenFileAtStartup(Path);
        EXPECT_EQ(Script.Warnings().join(u'|').toStdString(),
                  (Translations.at(QStringLiteral("The file could not be read: ")) + Path +
                   QStringLiteral(": ") + Reason)
                      .toStdString());
    }
}

// The text as a label draws it: with a buddy, the "&" before its mnemonic is an underline.
QString Drawn(const QLabel& Label) {
    const QString& Text = Label.text();
    if (Label.buddy() == nullptr)
        return Text;
    QString Shown;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'&' && I + 1 < Text.size())
            ++I; // "&&" is one "&"
        Shown += Text[I];
    }
    return Shown;
}

// Single-line labels show their whole text; wrapped ones have the height their lines need.
void ExpectLabelsFit(QWidget& Window, int& Checked) {
    for (const QLabel* Label : Window.findChildren<QLabel*>()) {
        if (Label->text().isEmpty())
            continue;
        ++Checked;
        const std::string Where = Window.objectName().toStdString() + "." +
                                  Label->objectName().toStdString() + ": " +
                                  Label->text().toStdString();
        if (Label->wordWrap()) {
            EXPECT_LE(Label->heightForWidth(Label->width()), Label->height()) << Where;
        } else {
            EXPECT_LE(Label->fontMetrics().horizontalAdvance(Drawn(*Label)),
                      Label->contentsRect().width())
                << Where;
        }
    }
}

void ExpectButtonsFit(QWidget& Window) {
    for (const QAbstractButton* Button : Window.findChildren<QAbstractButton*>()) {
        // isVisibleTo() tells whether the button would show once its window does, so this also
        // works for the font dialog, which stays closed. Hidden buttons are skipped.
        if (Button->text().isEmpty() || !Button->isVisibleTo(&Window))
            continue;
        // The toolbar's button class reports the width of its content itself; for other buttons
        // Qt's size hint says how much the caption needs.
        const int Needed = qobject_cast<const THawSpeedButton*>(Button)
                               ? static_cast<const THawSpeedButton*>(Button)->ContentWidth()
                               : Button->sizeHint().width();
        EXPECT_LE(Needed, Button->width())
            << Window.objectName().toStdString() << "." << Button->objectName().toStdString()
            << ": " << Button->text().toStdString();
    }
}

// Shows the panels' longest texts and the scramble warning, so every label has its text.
void ShowEveryLabel(TWindows& Windows) {
    // The selection makes the byte panel switch to its "bytes selected" text, which needs more
    // room than the plain count.
    auto* Editor = Windows.Main->findChild<QPlainTextEdit*>(QStringLiteral("txtNote"));
    Editor->setPlainText(QStringLiteral("1234567890 1234567890"));
    Editor->selectAll();
    QCoreApplication::processEvents();
    // Ticking the box brings up the scramble warning, which would otherwise stay out of the
    // measurement.
    Windows.Password.findChild<QCheckBox*>(QStringLiteral("chkNoPhrase"))->setChecked(true);
    QCoreApplication::processEvents();
}

// The verdict on words the user chose, with its warning, shows whole above the buttons.
TEST_P(Translated, TheVerdictOnChosenWordsFitsAboveTheButtons) {
    TfrmPassword Form;
    Form.SetUse(THawPhraseUse::puNewNote);
    Form.show();
    QTest::keyClicks(Form.findChild<QLineEdit*>(QStringLiteral("edtPhrase")),
                     QStringLiteral("to be or not to be that is the question"));
    const auto* Verdict = Form.findChild<QLabel*>(QStringLiteral("lblStrength"));
    ASSERT_TRUE(Verdict->isVisible());
    EXPECT_TRUE(Verdict->text().contains(u'\n')) << Verdict->text().toStdString();
    EXPECT_LE(Verdict->heightForWidth(Verdict->width()), Verdict->height());
    EXPECT_LT(Verdict->geometry().bottom(),
              Form.findChild<QPushButton*>(QStringLiteral("btnOK"))->geometry().top());
    Form.WipePhrase();
}

TEST_P(Translated, CaptionsFitTheirControls) {
    TWindows Windows;
    // Has to come before the measuring loop, because labels without text are skipped there.
    ShowEveryLabel(Windows);
    int Checked = 0;
    for (QWidget* Window : Windows.All()) {
        ExpectLabelsFit(*Window, Checked);
        ExpectButtonsFit(*Window);
    }
    EXPECT_GT(Checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Languages, Translated, ::testing::ValuesIn(Languages),
                         [](const auto& Info) { return Info.param.toStdString(); });

// --- English wherever no catalogue applies

TEST(Translations, EnglishWhereNoCatalogueApplies) {
    // Built before a catalogue is loaded, as this test has no fixture to do so; the rest of the
    // test compares with this list.
    const QStringList English = TWindows().Texts();
    ASSERT_GT(English.size(), 50);
    const struct {
        const char* Name;
        QLocale Locale;
    } Cases[] = {
        {"C", QLocale::c()},
        {"Japanese", QLocale(QLocale::Japanese, QLocale::Japan)},
        {"English (UK)", QLocale(QLocale::English, QLocale::UnitedKingdom)},
        {"Portuguese (Portugal)", QLocale(QLocale::Portuguese, QLocale::Portugal)},
    };
    for (const auto& Case : Cases) {
        THawTranslators Translators;
        // Load() must report that it found nothing, and the windows must then show the same texts
        // in the same order. Portuguese from Portugal is here because the Brazilian catalogue must
        // not stand in for it.
        EXPECT_FALSE(Translators.Load(Case.Locale)) << Case.Name;
        EXPECT_EQ(TWindows().Texts(), English) << Case.Name;
    }
    // Unloading a language brings English back.
    THawTranslators Translators;
    ASSERT_TRUE(Translators.Load(QLocale(QStringLiteral("de_DE"))));
    // Shows that the comparison notices a change of language. Without it, the equal lists above
    // and below could come from texts that do not react at all.
    EXPECT_NE(TWindows().Texts(), English);
    Translators.Unload();
    EXPECT_EQ(TWindows().Texts(), English);
}

// The desktop's order of preference decides, as LANGUAGE=es:de would.
TEST(Translations, FirstLanguageWithACatalogueWins) {
    // The first three locales are regional ones without a catalogue of their own, so de_AT has to
    // find "de"; pt_BR matches its catalogue directly.
    const struct {
        QString Name;
        QString Expected; // the Encrypt item's caption
    } Cases[] = {
        {QStringLiteral("de_AT"), QStringLiteral("&Verschlüsseln")},
        {QStringLiteral("fr_CA"), QStringLiteral("&Chiffrer")},
        {QStringLiteral("es_MX"), QStringLiteral("&Cifrar")},
        {QStringLiteral("pt_BR"), QStringLiteral("&Criptografar")},
    };
    for (const auto& Case : Cases) {
        // One per round, loaded before the window is built, so a caption cannot come from the
        // language of the round before.
        THawTranslators Translators;
        ASSERT_TRUE(Translators.Load(QLocale(Case.Name))) << Case.Name.toStdString();
        QTemporaryDir Folder;
        const TfrmMain Window(QDir(Folder.path()).filePath("HushAndWrite.ini").toStdString());
        EXPECT_EQ(Window.findChild<QAction*>(QStringLiteral("mnuEncrypt"))->text(), Case.Expected)
            << Case.Name.toStdString();
    }
}

// --- room for longer languages than ours

// Every source text 40 % longer, in accented capitals, so a layout that only just fits English
// shows up before a real language does.
class TPseudoTranslator : public QTranslator {
public:
    // The base class answers true as long as no catalogue file is loaded into it, and Qt would
    // then treat this translator as having nothing to offer.
    [[nodiscard]] bool isEmpty() const override { return false; }
    [[nodiscard]] QString translate(const char* /*Context*/, const char* Source,
                                    const char* /*Disambiguation*/, int /*N*/) const override {
        const QString Text = QString::fromUtf8(Source);
        // Blank texts go back unchanged; brackets around them would make empty labels look filled.
        if (Text.trimmed().isEmpty())
            return Text;
        static const QString Accents = QStringLiteral("ÀÉÎÕÜÇÑÅ");
        // The 9 makes the division round up. "&Encrypt" has 8 characters, so the target is (112 +
        // 9) / 10 = 12.
        const qsizetype Target = (Text.size() * 14 + 9) / 10;
        QString Pad;
        // The 3 stands for the two brackets and the blank added below. For "&Encrypt" one letter
        // is enough, since 8 + 1 + 3 is 12, and the result is "[&Encrypt À]". A very short text
        // gets no padding and is longer than its target through the brackets alone.
        for (qsizetype I = 0; Text.size() + Pad.size() + 3 < Target; ++I)
            Pad += Accents[I % Accents.size()];
        // The form of arg() with two arguments fills both markers in one pass, so a %1 inside the
        // source text stays there for the program to fill in later.
        return QStringLiteral("[%1 %2]").arg(Text, Pad);
    }
};

TEST(PseudoTranslation, EveryLabelShowsItsWholeText) {
    TPseudoTranslator Pseudo;
    QCoreApplication::installTranslator(&Pseudo);
    int Checked = 0;
    {
        // The inner block ends the windows before the translator is taken out, so they spend their
        // whole life under the long texts.
        TWindows Windows;
        ShowEveryLabel(Windows);
        EXPECT_TRUE(
            Windows.About.findChild<QLabel*>(QStringLiteral("lblTagLine"))->text().startsWith(u'['))
            << "the pseudo translation is not in effect";
        for (QWidget* Window : Windows.All())
            ExpectLabelsFit(*Window, Checked);
        // The prompts the phrase dialog switches to when confirming and when opening a note.
        for (const bool Confirm : {true, false}) {
            // A new dialog for each kind, because the one in Windows has already been switched to
            // scrambling without a phrase.
            TfrmPassword Form;
            Form.SetKind(Confirm ? THawPhraseKind::pkConfirm : THawPhraseKind::pkEnter);
            if (!Confirm)
                Form.SetPrompt(QCoreApplication::translate(
                    "haw::msg", "This note is password-protected.  Enter phrase:"));
            Form.show();
            QCoreApplication::processEvents();
            ExpectLabelsFit(Form, Checked);
        }
    }
    // Removed so that tests running later in the same process get their normal texts again.
    QCoreApplication::removeTranslator(&Pseudo);
    EXPECT_GT(Checked, 10);
}

} // namespace
} // namespace haw
