// The window seals its text again when the screen locks: heard from fakes of the screen savers
// and of logind that own their names on two private buses, one standing in for the session bus
// and one for the system bus.
#include "main_form_probe.h"
#include "notes/envelope.h"
#include "ui/screen_lock.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <optional>

namespace haw {
namespace test {
namespace {

const QString FakeScript =
    QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/fakes/lock_fake.py");

// Debian's interpreter first: the python-dbus and GI modules are its packages.
QString Python() {
    const QString Debian = QStringLiteral("/usr/bin/python3");
    return QFileInfo(Debian).isExecutable() ? Debian : QStandardPaths::findExecutable("python3");
}

// Why these tests cannot run here; empty when they can.
QString MissingTools() {
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        return QStringLiteral("dbus-daemon is not installed (Debian package dbus-daemon)");
    QProcess Check;
    Check.start(Python(),
                {QStringLiteral("-c"),
                 QStringLiteral("import dbus, dbus.service; from gi.repository import GLib")});
    if (!Check.waitForFinished(10000) || Check.exitStatus() != QProcess::NormalExit ||
        Check.exitCode() != 0)
        return QStringLiteral("python3 with dbus and gi is missing (python3-dbus, python3-gi)");
    return {};
}

std::string Line(QProcess& P) {
    while (!P.canReadLine())
        if (!P.waitForReadyRead(10000))
            return {};
    return P.readLine().trimmed().toStdString();
}

// A dbus-daemon of the test's own, gone with the object.
class TPrivateBus {
public:
    TPrivateBus() {
        FDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        FAddress = QString::fromStdString(Line(FDaemon));
    }
    ~TPrivateBus() {
        FDaemon.kill();
        FDaemon.waitForFinished();
    }
    [[nodiscard]] const QString& Address() const { return FAddress; }

private:
    QProcess FDaemon;
    QString FAddress;
};

// One fake: "freedesktop" or "gnome" (the screen savers), "lock", "lock-auto" or "sleep"
// (logind; "lock-auto" knows no session by process). Without Own it sends the same signal from
// a connection that owns no name.
class TFake {
public:
    TFake(const QString& Address, const char* Signal, bool Own) {
        FProcess.start(Python(), {FakeScript, Address, QLatin1String(Signal),
                                  Own ? QStringLiteral("own") : QStringLiteral("none")});
        Ready = Line(FProcess) == "ready";
    }
    ~TFake() {
        FProcess.write("quit\n");
        if (!FProcess.waitForFinished(3000))
            FProcess.kill();
        FProcess.waitForFinished();
    }
    // The signal with its argument (ignored by Lock); true once it is on the bus.
    bool Emit(bool Value = true) {
        FProcess.write(Value ? "emit true\n" : "emit false\n");
        return Line(FProcess) == "sent";
    }
    bool Ready = false;

private:
    QProcess FProcess;
};

// Counts a signal from any sender, to know it arrived where the window may have ignored it.
class TSignalProbe : public QObject {
    Q_OBJECT
public:
    TSignalProbe(const QString& Address, const QString& Interface, const QString& Name,
                 const char* Slot)
        : FName(QStringLiteral("haw-probe-%1").arg(++Made)),
          FBus(QDBusConnection::connectToBus(Address, FName)) {
        FBus.connect(QString(), QString(), Interface, Name, this, Slot);
    }
    ~TSignalProbe() override { QDBusConnection::disconnectFromBus(FName); }
    int Count = 0;

public slots:
    void WithBool(bool) { ++Count; }
    void WithNothing() { ++Count; }

private:
    static inline int Made = 0;
    QString FName;
    QDBusConnection FBus;
};

// The two buses for the windows made while it lives.
class TBusAddresses {
public:
    TBusAddresses(const QString& Session, const QString& System)
        : FSession(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
          FSystem(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")),
          FHadSession(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")),
          FHadSystem(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", Session.toUtf8());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", System.toUtf8());
    }
    ~TBusAddresses() {
        Restore("DBUS_SESSION_BUS_ADDRESS", FHadSession, FSession);
        Restore("DBUS_SYSTEM_BUS_ADDRESS", FHadSystem, FSystem);
    }
    TBusAddresses(const TBusAddresses&) = delete;
    TBusAddresses& operator=(const TBusAddresses&) = delete;

private:
    static void Restore(const char* Name, bool Had, const QByteArray& Value) {
        if (Had)
            qputenv(Name, Value);
        else
            qunsetenv(Name);
    }
    QByteArray FSession;
    QByteArray FSystem;
    bool FHadSession;
    bool FHadSystem;
};

struct TSignalRow {
    const char* Name;
    const char* Fake;
    bool OnSystemBus;
    const char* Interface;
    const char* Member;
    bool TakesBool;
};

const TSignalRow SignalRows[] = {
    {"freedesktop screen saver", "freedesktop", false, "org.freedesktop.ScreenSaver",
     "ActiveChanged", true},
    {"gnome screen saver", "gnome", false, "org.gnome.ScreenSaver", "ActiveChanged", true},
    {"logind session lock", "lock", true, "org.freedesktop.login1.Session", "Lock", false},
    {"logind session lock, the session found by \"auto\"", "lock-auto", true,
     "org.freedesktop.login1.Session", "Lock", false},
    {"logind prepare for sleep", "sleep", true, "org.freedesktop.login1.Manager", "PrepareForSleep",
     true},
};

const std::string Phrase = "lantern by the door";

class TScreenLockTest : public TMainFormTest {
protected:
    void SetUp() override {
        TMainFormTest::SetUp();
        if (const QString Missing = MissingTools(); !Missing.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << Missing.toStdString();
            GTEST_SKIP() << "D-Bus lock tests skipped: " << Missing.toStdString();
        }
        FSessionBus.emplace();
        FSystemBus.emplace();
        ASSERT_FALSE(FSessionBus->Address().isEmpty());
        ASSERT_FALSE(FSystemBus->Address().isEmpty());
    }
    void TearDown() override {
        TMainFormTest::TearDown();
        FSystemBus.reset();
        FSessionBus.reset();
    }

    [[nodiscard]] const QString& BusOf(const TSignalRow& Row) const {
        return Row.OnSystemBus ? FSystemBus->Address() : FSessionBus->Address();
    }

    // A window on the private buses, listening once logind (when there is one) has answered.
    TfrmMain& MakeListeningForm(bool WaitForSession) {
        const TBusAddresses Buses(FSessionBus->Address(), FSystemBus->Address());
        TfrmMain& F = MakeActiveForm();
        auto* Lock = F.findChild<THawScreenLock*>();
        EXPECT_NE(Lock, nullptr);
        if (Lock) {
            EXPECT_TRUE(Lock->HearsSession());
            EXPECT_TRUE(Lock->HearsSystem());
            if (WaitForSession) {
                EXPECT_TRUE(QTest::qWaitFor([Lock] { return !Lock->SessionPath().isEmpty(); }));
            }
        }
        return F;
    }

    // The note decrypted, then edited and copied from, with the edit in the history.
    void DecryptAndEdit(TfrmMain& F) {
        Probe::Document(F).Load(QString::fromStdString(
            SealNote(ToBytes("first draft"), Phrase, MinIterations, "chacha20-poly1305")));
        Script.Phrase(Phrase);
        Trigger(F, "mnuDecrypt");
        ASSERT_EQ(Probe::Document(F).Text(), QStringLiteral("first draft"));
        THawNoteEdit& Editor = Probe::Editor(F);
        Editor.moveCursor(QTextCursor::End);
        Editor.insertPlainText(QStringLiteral(", then more"));
        QMetaObject::invokeMethod(&Probe::UndoTimer(F), "timeout", Qt::DirectConnection);
        Select(F, 0, 5);
        Trigger(F, "mnuCopy");
        ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("first"));
        ASSERT_FALSE(Probe::Document(F).History().isEmpty());
    }

    // The text went back into a note the phrase opens to the edited text, with nothing of the
    // plaintext left in the history or on the clipboard.
    void ExpectSealed(TfrmMain& F, const std::string& Edited) {
        EXPECT_EQ(Probe::Document(F).Kind(), TTextKind::tkEncrypted);
        Bytes Plain;
        TNoteStatus Status = TNoteStatus::nsOk;
        std::string Detail;
        EXPECT_TRUE(OpenNote(Probe::Document(F).Utf8(), Phrase, Plain, Status, Detail)) << Detail;
        EXPECT_EQ(std::string(Plain.begin(), Plain.end()), Edited);
        EXPECT_TRUE(Probe::Document(F).History().isEmpty());
        EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
        auto* News = F.findChild<QLabel*>("panStatusRest");
        ASSERT_NE(News, nullptr);
        EXPECT_EQ(News->text().trimmed(), QStringLiteral("Sealed when the screen locked."));
    }

    // Waits until the probe saw Count signals, and a little longer for the window.
    static void Settle(const TSignalProbe& Seen, int Count) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Seen.Count >= Count; }));
        QTest::qWait(150);
    }

    std::optional<TPrivateBus> FSessionBus;
    std::optional<TPrivateBus> FSystemBus;
};

TEST_F(TScreenLockTest, EachLockSignalSealsTheDecryptedTextAgain) {
    for (const TSignalRow& Row : SignalRows) {
        SCOPED_TRACE(Row.Name);
        TFake Fake(BusOf(Row), Row.Fake, true);
        ASSERT_TRUE(Fake.Ready);
        TfrmMain& F = MakeListeningForm(Row.OnSystemBus);
        DecryptAndEdit(F);
        if (Row.TakesBool) {
            // The saver going off and the machine waking up are no locks.
            TSignalProbe Seen(BusOf(Row), QLatin1String(Row.Interface), QLatin1String(Row.Member),
                              SLOT(WithBool(bool)));
            ASSERT_TRUE(Fake.Emit(false));
            Settle(Seen, 1);
            EXPECT_EQ(Probe::Document(F).Text(), QStringLiteral("first draft, then more"));
        }
        ASSERT_TRUE(Fake.Emit(true));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Probe::Document(F).IsNote(); }));
        ExpectSealed(F, "first draft, then more");

        // Decrypt opens it with the same phrase, and typing takes the news away.
        Script.Phrase(Phrase);
        Trigger(F, "mnuDecrypt");
        EXPECT_EQ(Probe::Document(F).Text(), QStringLiteral("first draft, then more"));
        EXPECT_TRUE(F.findChild<QLabel*>("panStatusRest")->text().isEmpty());
        TMainFormTest::TearDown(); // the next row gets a window of its own
    }
}

TEST_F(TScreenLockTest, ASenderThatOwnsNoNameIsNotHeard) {
    for (const TSignalRow& Row : SignalRows) {
        SCOPED_TRACE(Row.Name);
        // logind answers the window's question; the impostor sends the signal.
        std::optional<TFake> Logind;
        if (Row.OnSystemBus) {
            Logind.emplace(BusOf(Row), "lock", true);
            ASSERT_TRUE(Logind->Ready);
        }
        TFake Impostor(BusOf(Row), Row.Fake, false);
        ASSERT_TRUE(Impostor.Ready);
        TfrmMain& F = MakeListeningForm(Row.OnSystemBus);
        DecryptAndEdit(F);
        TSignalProbe Seen(BusOf(Row), QLatin1String(Row.Interface), QLatin1String(Row.Member),
                          Row.TakesBool ? SLOT(WithBool(bool)) : SLOT(WithNothing()));
        ASSERT_TRUE(Impostor.Emit(true));
        Settle(Seen, 1);
        EXPECT_EQ(Probe::Document(F).Text(), QStringLiteral("first draft, then more"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("first"));
        TMainFormTest::TearDown(); // the next row gets a window of its own
    }
}

TEST_F(TScreenLockTest, PlainTextOnlyLosesTheClipboardAndTheOptionOffKeepsBoth) {
    TFake Fake(FSessionBus->Address(), "gnome", true);
    ASSERT_TRUE(Fake.Ready);
    TfrmMain& F = MakeListeningForm(false);
    Probe::Document(F).Load(QStringLiteral("never sealed"));
    Select(F, 0, 5);
    Trigger(F, "mnuCopy");
    ASSERT_TRUE(Fake.Emit(true));
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text().isEmpty(); }));
    EXPECT_EQ(Probe::Document(F).Text(), QStringLiteral("never sealed"));
    EXPECT_TRUE(F.findChild<QLabel*>("panStatusRest")->text().isEmpty());

    // Off: a decrypted text and the clipboard stay; the choice is in the file at once.
    Trigger(F, "mnuSealOnLock");
    EXPECT_FALSE(F.findChild<QAction*>("mnuSealOnLock")->isChecked());
    EXPECT_FALSE(StoredSettings().SealOnLock);
    DecryptAndEdit(F);
    TSignalProbe Seen(FSessionBus->Address(), QStringLiteral("org.gnome.ScreenSaver"),
                      QStringLiteral("ActiveChanged"), SLOT(WithBool(bool)));
    ASSERT_TRUE(Fake.Emit(true));
    Settle(Seen, 1);
    EXPECT_EQ(Probe::Document(F).Text(), QStringLiteral("first draft, then more"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("first"));
}

TEST_F(TScreenLockTest, EncryptKeepsItsKeyAndNewForgetsIt) {
    TFake Fake(FSessionBus->Address(), "freedesktop", true);
    ASSERT_TRUE(Fake.Ready);
    TfrmMain& F = MakeListeningForm(false);
    QGuiApplication::clipboard()->clear();
    // A text typed over the note Encrypt left is sealed with Encrypt's key.
    Probe::Document(F).Load(QStringLiteral("to seal"));
    Script.Phrase(Phrase);
    Script.Phrase(Phrase);
    Trigger(F, "mnuEncrypt");
    ASSERT_TRUE(Probe::Document(F).IsNote());
    Probe::Editor(F).selectAll();
    Probe::Editor(F).insertPlainText(QStringLiteral("typed over the note"));
    ASSERT_TRUE(Fake.Emit(true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Probe::Document(F).IsNote(); }));
    ExpectSealed(F, "typed over the note");

    // Decrypt keeps the key; New forgets it, so the next text is not sealed with it.
    DecryptAndEdit(F);
    Script.Yes();
    Trigger(F, "mnuNew");
    Probe::Document(F).Load(QStringLiteral("a new text"));
    TSignalProbe Seen(FSessionBus->Address(), QStringLiteral("org.freedesktop.ScreenSaver"),
                      QStringLiteral("ActiveChanged"), SLOT(WithBool(bool)));
    ASSERT_TRUE(Fake.Emit(true));
    Settle(Seen, 1);
    EXPECT_EQ(Probe::Document(F).Text(), QStringLiteral("a new text"));
}

TEST_F(TScreenLockTest, ADialogOpenAtTheLockIsCancelled) {
    // Encrypt's phrase prompt, and New's question, whose Yes would throw the text away.
    const struct {
        const char* Name;
        const char* Command;
    } Rows[] = {{"phrase prompt", "mnuEncrypt"}, {"question", "mnuNew"}};
    TFake Fake(FSessionBus->Address(), "gnome", true);
    ASSERT_TRUE(Fake.Ready);
    for (const auto& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TfrmMain& F = MakeListeningForm(false);
        DecryptAndEdit(F);
        // The lock comes while the real dialog is up, from within its own loop.
        bool Sent = false;
        QTimer::singleShot(0, [&] { Sent = Fake.Emit(true); });
        // Should the lock be missed, the dialog must not wait for a person.
        QTimer Rescue;
        Rescue.setSingleShot(true);
        QObject::connect(&Rescue, &QTimer::timeout, [] {
            if (auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                Dialog->reject();
        });
        Rescue.start(10000);
        {
            const TUiRealDialogs Real;
            Trigger(F, Row.Command);
        }
        EXPECT_TRUE(Sent);
        EXPECT_TRUE(Rescue.isActive()) << "the dialog stayed until the rescue";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ExpectSealed(F, "first draft, then more");
        TMainFormTest::TearDown();
    }
}

TEST(TScreenLockWithoutBus, TheWindowStartsAndWorksAsBefore) {
    const TBusAddresses Buses(QStringLiteral("unix:path=/nonexistent/haw-session"),
                              QStringLiteral("unix:path=/nonexistent/haw-system"));
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const TUiScript Script;
    TfrmMain F(QDir(Folder.path()).filePath(QStringLiteral("HushAndWrite.ini")).toStdString());
    auto* Lock = F.findChild<THawScreenLock*>();
    ASSERT_NE(Lock, nullptr);
    EXPECT_FALSE(Lock->HearsSession());
    EXPECT_FALSE(Lock->HearsSystem());
    EXPECT_TRUE(Script.Requests().empty());
    EXPECT_TRUE(F.findChild<QAction*>("mnuSealOnLock")->isChecked());
}

} // namespace
} // namespace test
} // namespace haw

#include "screen_lock_test.moc"
