// What a screen reader is told as the window changes: the find bar's messages as they come, the
// status panels' texts without their leading blank, and the toolbar buttons, each said once.
//
// Offscreen, Qt has no accessibility bridge and tells no one of its events, so the cases that
// listen (TScreenReaderEventsTest) skip there; ctest's ui_screen_reader runs them on an X server
// with an accessibility bus of their own (with-a11y-bus), where the update handler below takes
// the bridge's place. What a reader finds when it asks is checked everywhere.
#include "dialogs_support.h"
#include "main_form_probe.h"
#include "ui/accessibility.h"
#include "ui/password_form.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <vector>

namespace haw::test {
namespace {

struct TTold {
    const QObject* Object;
    QAccessible::Event Type;
    QAccessible::Role Role;
    QString Name; // as the reader asks for it when the event comes
};

std::vector<TTold>* GTold = nullptr;

void Record(QAccessibleEvent* Event) {
    if (!GTold)
        return;
    QAccessibleInterface* Interface = Event->accessibleInterface();
    GTold->push_back({Event->object(), Event->type(),
                      Interface ? Interface->role() : QAccessible::NoRole,
                      Interface ? Interface->text(QAccessible::Name) : QString()});
}

// Takes the place of the platform's bridge while it lives.
class TReaderEars {
public:
    TReaderEars() {
        GTold = &FTold;
        FPrevious = QAccessible::installUpdateHandler(&Record);
    }
    ~TReaderEars() {
        QAccessible::installUpdateHandler(FPrevious);
        GTold = nullptr;
    }
    TReaderEars(const TReaderEars&) = delete;
    TReaderEars& operator=(const TReaderEars&) = delete;

    // The names told for Object, with the role it was told with, since Forget; empty ones left
    // out.
    std::vector<QString> NamesOf(const QObject* Object, QAccessible::Role Role) const {
        std::vector<QString> Names;
        for (const TTold& T : FTold)
            if (T.Object == Object && T.Type == QAccessible::NameChanged && !T.Name.isEmpty()) {
                EXPECT_EQ(T.Role, Role) << T.Name.toStdString();
                Names.push_back(T.Name);
            }
        return Names;
    }
    void Forget() { FTold.clear(); }

private:
    std::vector<TTold> FTold;
    QAccessible::UpdateHandler FPrevious = nullptr;
};

// Qt passes events on only while assistive technology listens; on a desktop bus that takes a
// moment after the start.
bool ReadersListen() {
    if (QGuiApplication::platformName() == QLatin1StringView("offscreen"))
        return false;
    QElapsedTimer Waited;
    Waited.start();
    while (!QAccessible::isActive() && Waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return QAccessible::isActive();
}

class TScreenReaderEventsTest : public TMainFormTest {
protected:
    void SetUp() override {
        TMainFormTest::SetUp();
        if (!ReadersListen()) {
            // Where the accessibility bus was made for these cases, not hearing is a failure.
            if (qEnvironmentVariableIsSet("HAW_A11Y_BUS"))
                FAIL() << "assistive technology does not become active on the bus";
            GTEST_SKIP() << "no assistive technology listens here (ctest runs ui_screen_reader)";
        }
    }
};

QAccessibleInterface& Accessible(QObject& Object) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&Object);
    if (!Interface)
        throw std::runtime_error("no accessible interface");
    return *Interface;
}

// The editor's text and selection as a person makes them, and after Encrypt: each state the
// status panels show.
struct TPanelStep {
    const char* Name;
    std::function<void(TfrmMain&, TUiScript&)> Act;
    QString Bytes; // the panel's name after it; empty: not checked
    QString Kind;
};

std::vector<TPanelStep> PanelSteps() {
    return {
        {"typed",
         [](TfrmMain& F, TUiScript&) {
             QTest::keyClicks(&Probe::Editor(F), QStringLiteral("abc"));
         },
         "3 bytes", "Normal Text"},
        {"selected", [](TfrmMain& F, TUiScript&) { Trigger(F, "mnuSelectAll"); },
         "3 bytes selected", "Normal Text"},
        {"sealed",
         [](TfrmMain& F, TUiScript& Script) {
             Script.Scramble();
             Trigger(F, "mnuEncrypt");
         },
         {},
         "Scrambled Text"},
    };
}

// Types a term into the find field and presses Enter, as a person searches.
void SearchFor(TfrmMain& F, const QString& Term) {
    auto& Field = Child<QLineEdit>(F, "edtFind");
    Field.setFocus();
    Field.selectAll();
    QTest::keyClicks(&Field, Term);
    QTest::keyClick(&Field, Qt::Key_Return);
}

using TScreenReaderTest = TMainFormTest;

TEST_F(TScreenReaderTest, TheFindMessageIsAStatusBarNamedByItsPlainText) {
    TfrmMain& F = MakeActiveForm();
    Probe::Document(F).Load(QStringLiteral("plain"));
    Trigger(F, "mnuFind");
    // A term that looks like markup is shown, and read, as typed.
    SearchFor(F, QStringLiteral("<b>bold</b>"));
    auto& Message = Child<QLabel>(F, "lblFindStatus");
    EXPECT_EQ(Message.text(), "\"<b>bold</b>\" was not found.");
    EXPECT_EQ(Message.textFormat(), Qt::PlainText) << "the term would be drawn as markup";
    QAccessibleInterface& Line = Accessible(Message);
    EXPECT_EQ(Line.role(), QAccessible::StatusBar);
    EXPECT_EQ(Line.text(QAccessible::Name), Message.text());
    // Its tooltip, there for a message cut short, is not read as a description as well.
    EXPECT_EQ(Message.toolTip(), Message.text());
    EXPECT_TRUE(Line.text(QAccessible::Description).isEmpty());
}

TEST_F(TScreenReaderTest, StatusPanelsAreNamedWithoutTheirLeadingBlank) {
    TfrmMain& F = MakeActiveForm();
    QLabel* Bytes = Probe::BytesPanel(F);
    QLabel* Kind = Probe::TypePanel(F);
    ASSERT_NE(Bytes, nullptr);
    ASSERT_NE(Kind, nullptr);
    for (const TPanelStep& Step : PanelSteps()) {
        SCOPED_TRACE(Step.Name);
        Step.Act(F, Script);
        for (const auto& [Panel, Expected] : {std::pair{Bytes, Step.Bytes}, {Kind, Step.Kind}}) {
            // The eye still sees the blank that sets the text off the panel's edge.
            EXPECT_TRUE(Panel->text().startsWith(u' ')) << Panel->text().toStdString();
            const QString Name = Accessible(*Panel).text(QAccessible::Name);
            EXPECT_EQ(Name, Panel->text().trimmed());
            if (!Expected.isEmpty()) {
                EXPECT_EQ(Name, Expected);
            }
        }
    }
}

TEST_F(TScreenReaderTest, ToolbarButtonsSayTheirNameOnceAndStillPress) {
    TfrmMain& F = MakeActiveForm();
    const auto Buttons =
        Child<QWidget>(F, "panToolbar").findChildren<THawSpeedButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(Buttons.size(), TfrmMain::IconButtonCount);
    for (THawSpeedButton* Button : Buttons) {
        SCOPED_TRACE(Button->objectName().toStdString());
        QAccessibleInterface& Told = Accessible(*Button);
        EXPECT_EQ(Told.role(), QAccessible::Button);
        const QString Name = Told.text(QAccessible::Name);
        EXPECT_EQ(Name, Button->toolTip()) << "named after its hint, shortcut and all";
        const QString Description = Told.text(QAccessible::Description);
        EXPECT_FALSE(!Description.isEmpty() && Name.contains(Description))
            << "the description repeats the name: " << Description.toStdString();
        ASSERT_NE(Told.actionInterface(), nullptr);
        EXPECT_TRUE(Told.actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
    // Pressed through the reader, a button runs its command.
    Probe::Document(F).Load(QStringLiteral("abc"));
    Accessible(Child<QWidget>(F, "btnSelectAll"))
        .actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Probe::Editor(F).textCursor().selectedText(), "abc");
}

// --- What is told as it happens, where a reader listens

TEST_F(TScreenReaderEventsTest, EachFindMessageIsToldAsItComesTheSameOneAgainToo) {
    TfrmMain& F = MakeActiveForm();
    Probe::Document(F).Load(QStringLiteral("alpha beta alpha"));
    Trigger(F, "mnuReplace");
    auto& Message = Child<QLabel>(F, "lblFindStatus");
    TReaderEars Ears;

    struct TStep {
        const char* Name;
        std::function<void()> Act;
        std::vector<QString> Told;
    };
    const auto Again = [&F] { Trigger(F, "mnuFindNext"); };
    const TStep Steps[] = {
        {"nothing found",
         [&F] { SearchFor(F, QStringLiteral("zzz")); },
         {"\"zzz\" was not found."}},
        {"nothing found again", Again, {"\"zzz\" was not found."}},
        {"found, nothing to say", [&F] { SearchFor(F, QStringLiteral("alpha")); }, {}},
        {"found further on", Again, {}},
        {"round the end", Again, {"Passed the end; continued at the start."}},
        {"round the start",
         [&F] { Trigger(F, "mnuFindPrevious"); },
         {"Passed the start; continued at the end."}},
        {"replaced",
         [&F] { Child<QPushButton>(F, "btnReplaceAll").click(); },
         {"Replaced 2 occurrences."}},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Step.Act();
        EXPECT_EQ(Ears.NamesOf(&Message, QAccessible::StatusBar), Step.Told);
        EXPECT_EQ(Message.text(), Step.Told.empty() ? QString() : Step.Told.front());
        Ears.Forget();
    }
}

TEST_F(TScreenReaderEventsTest, StatusPanelsAreToldWithoutTheirLeadingBlank) {
    TfrmMain& F = MakeActiveForm();
    QLabel* Bytes = Probe::BytesPanel(F);
    QLabel* Kind = Probe::TypePanel(F);
    ASSERT_NE(Bytes, nullptr);
    ASSERT_NE(Kind, nullptr);
    TReaderEars Ears;
    QString KindBefore = Kind->text();
    for (const TPanelStep& Step : PanelSteps()) {
        SCOPED_TRACE(Step.Name);
        Step.Act(F, Script);
        // The kind is checked where it changed.
        const QString Kinds = Kind->text() == KindBefore ? QString() : Step.Kind;
        KindBefore = Kind->text();
        for (const auto& [Panel, Expected] : {std::pair{Bytes, Step.Bytes}, {Kind, Kinds}}) {
            const std::vector<QString> Told = Ears.NamesOf(Panel, QAccessible::StaticText);
            for (const QString& Name : Told)
                EXPECT_EQ(Name, Name.trimmed());
            if (!Expected.isEmpty()) {
                ASSERT_FALSE(Told.empty()) << Expected.toStdString();
                EXPECT_EQ(Told.back(), Expected);
            }
        }
        Ears.Forget();
    }
}

} // namespace
} // namespace haw::test

namespace haw::test {
namespace {

// The texts that events of the watched fields carried past the editor's filter.
QStringList* GCarried = nullptr;

void RecordCarried(QAccessibleEvent* Event) {
    if (!GCarried)
        return;
    switch (Event->type()) {
    case QAccessible::TextInserted:
        GCarried->push_back(static_cast<QAccessibleTextInsertEvent*>(Event)->textInserted());
        break;
    case QAccessible::TextRemoved:
        GCarried->push_back(static_cast<QAccessibleTextRemoveEvent*>(Event)->textRemoved());
        break;
    case QAccessible::TextUpdated:
        GCarried->push_back(static_cast<QAccessibleTextUpdateEvent*>(Event)->textRemoved());
        GCarried->push_back(static_cast<QAccessibleTextUpdateEvent*>(Event)->textInserted());
        break;
    default:
        break;
    }
}

class TCarriedTexts {
public:
    TCarriedTexts() {
        GCarried = &FTexts;
        SetAccessibleBridgeForTesting(&RecordCarried);
    }
    ~TCarriedTexts() {
        SetAccessibleBridgeForTesting(nullptr);
        GCarried = nullptr;
    }
    TCarriedTexts(const TCarriedTexts&) = delete;
    TCarriedTexts& operator=(const TCarriedTexts&) = delete;
    [[nodiscard]] QString Joined() const { return FTexts.empty() ? QString() : FTexts.join(u'|'); }
    [[nodiscard]] bool Empty() const { return FTexts.isEmpty(); }

private:
    QStringList FTexts;
};

// Typed, erased or filled in (as Suggest does), the phrase reaches the accessibility bus as a
// mask only: a reader hears a star for each key, and no program on the bus can record the
// phrase. The field keeps its name and role, and other fields tell their text as before.
TEST_F(TScreenReaderEventsTest, ThePhraseFieldTellsOnlyItsMask) {
    TfrmPassword Form;
    Form.SetKind(THawPhraseKind::pkEnter);
    Form.show();
    QLineEdit& Phrase = *Form.findChild<QLineEdit*>(QStringLiteral("edtPhrase"));
    Phrase.setFocus();
    QString Carried;
    {
        const TCarriedTexts Texts;
        QTest::keyClicks(&Phrase, QStringLiteral("s3cr"));
        QTest::keyClick(&Phrase, Qt::Key_Backspace);
        Phrase.setText(QStringLiteral("another phrase"));
        Phrase.clear();
        ASSERT_FALSE(Texts.Empty()) << "the field told nothing";
        Carried = Texts.Joined();
    }
    for (const QChar C : Carried)
        EXPECT_TRUE(C == u'*' || C == u'|') << Carried.toStdString();
    QAccessibleInterface& Field = Accessible(Phrase);
    EXPECT_EQ(Field.role(), QAccessible::EditableText);
    EXPECT_FALSE(Field.text(QAccessible::Name).isEmpty());
    Form.reject();

    TfrmMain& F = MakeActiveForm();
    Trigger(F, "mnuFind");
    QLineEdit& Find = Child<QLineEdit>(F, "edtFind");
    Find.setFocus();
    const TCarriedTexts Texts;
    QTest::keyClicks(&Find, QStringLiteral("ab"));
    EXPECT_EQ(Texts.Joined(), "a|b") << "the filter masks only the phrase";
}

// Another program of the same user on the accessibility bus, hearing the text events as any
// program there can (tests/ui/listener). Lines read "insert\t<text>" or "delete\t<text>".
class TBusListener {
public:
    TBusListener() {
        FProcess.start(QStringLiteral(HAW_A11Y_LISTENER), QStringList());
        if (!FProcess.waitForStarted(10000))
            throw std::runtime_error("the listener did not start");
        if (!Hears(QStringLiteral("ready"), [] {}))
            throw std::runtime_error("the listener is not registered on the bus: " +
                                     FProcess.readAllStandardError().toStdString());
        // The editor learns of the new listener from the registry as its event loop runs: until
        // it has, it tells nobody. A field that is no secret shows when it has.
        QLineEdit Probe;
        Probe.show();
        if (!Hears(QStringLiteral("insert\tw"), [&Probe] { QTest::keyClick(&Probe, Qt::Key_W); }))
            throw std::runtime_error("the editor tells the listener nothing");
        FHeard.clear();
    }
    ~TBusListener() {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
    TBusListener(const TBusListener&) = delete;
    TBusListener& operator=(const TBusListener&) = delete;

    // What it heard, up to and with Last; the events come in the order they were sent.
    QStringList HeardUntil(const QString& Last) {
        Hears(Last, [] {});
        return FHeard;
    }

private:
    // Does Poke, lets both sides work, and again, until the listener said Line or 10 s passed.
    bool Hears(const QString& Line, const std::function<void()>& Poke) {
        QElapsedTimer Clock;
        Clock.start();
        while (!FHeard.contains(Line) && Clock.elapsed() < 10000) {
            Poke();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            FProcess.waitForReadyRead(50);
            while (FProcess.canReadLine())
                FHeard << QString::fromUtf8(FProcess.readLine()).chopped(1);
        }
        return FHeard.contains(Line);
    }

    QProcess FProcess;
    QStringList FHeard;
};

// The same, heard from outside: a program on the real bus records a star for each key of the
// phrase, and the text of a field that is not secret, which ends the recording.
TEST_F(TScreenReaderEventsTest, AnotherProgramOnTheBusHearsOnlyThePhrasesMask) {
    TBusListener Listener;
    TfrmPassword Form;
    Form.SetKind(THawPhraseKind::pkEnter);
    Form.show();
    QLineEdit& Phrase = *Form.findChild<QLineEdit*>(QStringLiteral("edtPhrase"));
    Phrase.setFocus();
    QTest::keyClicks(&Phrase, QStringLiteral("s3cr"));
    QTest::keyClick(&Phrase, Qt::Key_Backspace);
    Phrase.setText(QStringLiteral("another"));
    QLineEdit Plain;
    Plain.show();
    QTest::keyClicks(&Plain, QStringLiteral("ok"));
    QStringList Heard = Listener.HeardUntil(QStringLiteral("insert\tk"));
    const std::string All = Heard.join(u' ').toStdString();
    ASSERT_TRUE(Heard.endsWith(QStringLiteral("insert\tk"))) << All;
    ASSERT_EQ(Heard.indexOf(QStringLiteral("insert\to")), Heard.size() - 2) << All;
    Heard.resize(Heard.size() - 2);
    // Four keys, a Backspace and the text set whole, heard as stars only.
    EXPECT_GE(Heard.size(), 6) << All;
    const QRegularExpression Masked(QStringLiteral("^(insert|delete)\t\\*+$"));
    for (const QString& Line : Heard)
        EXPECT_TRUE(Masked.match(Line).hasMatch()) << All;
    EXPECT_TRUE(Heard.contains(QStringLiteral("insert\t*******"))) << All;
}

} // namespace
} // namespace haw::test
