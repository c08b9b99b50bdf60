// The program shell: the error box for exceptions that escape event handlers, the top-level
// guard and the crash log.
#include "app/crash_log.h"
#include "common/atomic_file.h"
#include "crypto/crypto.h"
#include "settings/settings.h"
#include "support/files.h"
#include "support/seams.h"
#include "ui/app_application.h"
#include "ui/ui_seam.h"

#include <QFile>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <new>

namespace haw::test {
namespace {

// Points the crash log at a temporary folder until the scope ends.
class TCrashLogFolder {
public:
    TCrashLogFolder() : FOld(GCrashLogPath) {
        GCrashLogPath = FFolder.File("HushAndWrite.crash.log");
    }
    ~TCrashLogFolder() { GCrashLogPath = FOld; }
    TCrashLogFolder(const TCrashLogFolder&) = delete;
    TCrashLogFolder& operator=(const TCrashLogFolder&) = delete;

    [[nodiscard]] bool Exists() const {
        return QFile::exists(QString::fromStdString(GCrashLogPath));
    }
    [[nodiscard]] std::string Text() const { return ReadWholeFile(GCrashLogPath); }

private:
    TTempFolder FFolder;
    std::string FOld;
};

// ---------------------------------------------------------------------------------------------
// Error box

TEST(ErrorBox, AddsAFullStopAfterCharactersAboveIt) {
    const std::pair<QString, QString> Rows[] = {
        {"Disk full", "Disk full."},
        {"Already ends.", "Already ends."},
        {"Stop!", "Stop!"},
        {"Listed,", "Listed,"},
        {"In parentheses (42)", "In parentheses (42)"},
        {"Trailing blank ", "Trailing blank "},
        {"Dash -", "Dash -"},
        {"Status 5", "Status 5."},
        {"Reason:", "Reason:."},
        {"Why?", "Why?."},
        {"Path /tmp/", "Path /tmp/."},
        {QString::fromUtf8("Caf\xC3\xA9"), QString::fromUtf8("Caf\xC3\xA9.")},
        {"", ""},
    };
    for (const auto& [Message, Shown] : Rows)
        EXPECT_EQ(ErrorBoxText(Message), Shown) << Message.toStdString();
}

// An object whose event handler raises what it is told to.
class TThrower : public QObject {
public:
    explicit TThrower(std::function<void()> Raise) : FRaise(std::move(Raise)) {}
    int Handled = 0;

protected:
    bool event(QEvent* Event) override {
        if (Event->type() != QEvent::User)
            return QObject::event(Event);
        ++Handled;
        FRaise();
        return true;
    }

private:
    std::function<void()> FRaise;
};

TEST(ErrorBox, AnExceptionEscapingAnEventHandlerIsShownAndTheProgramGoesOn) {
    TUiScript Script;
    TThrower Thrower([] { throw EHawCrypto("BCryptDeriveKeyPBKDF2 failed (-5)"); });
    QEvent Event(QEvent::User);
    QCoreApplication::sendEvent(&Thrower, &Event);
    // Posted through the event loop, and the loop keeps running after it.
    QCoreApplication::postEvent(&Thrower, new QEvent(QEvent::User));
    bool Later = false;
    QMetaObject::invokeMethod(
        &Thrower, [&] { Later = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_EQ(Thrower.Handled, 2);
    EXPECT_TRUE(Later);

    const std::vector<TUiRequest> Errors = Script.Requests(TUiAsk::uaError);
    ASSERT_EQ(Errors.size(), 2u);
    for (const TUiRequest& Error : Errors) {
        EXPECT_EQ(Error.Caption, "Hush-And-Write");
        EXPECT_EQ(Error.Text, "BCryptDeriveKeyPBKDF2 failed (-5)");
    }
    EXPECT_EQ(Script.Requests().size(), 2u) << "only the error box";
}

TEST(ErrorBox, TheMessageGetsItsFullStop) {
    TUiScript Script;
    TThrower Thrower([] { throw std::runtime_error("Invalid UTF-8 in the opened text"); });
    QEvent Event(QEvent::User);
    QCoreApplication::sendEvent(&Thrower, &Event);
    ASSERT_EQ(Script.Requests(TUiAsk::uaError).size(), 1u);
    EXPECT_EQ(Script.Requests(TUiAsk::uaError)[0].Text, "Invalid UTF-8 in the opened text.");
}

TEST(ErrorBox, ANonStandardExceptionIsShownToo) {
    TUiScript Script;
    TThrower Thrower([] { throw 42; });
    QEvent Event(QEvent::User);
    QCoreApplication::sendEvent(&Thrower, &Event);
    ASSERT_EQ(Script.Requests(TUiAsk::uaError).size(), 1u);
    EXPECT_EQ(Script.Requests(TUiAsk::uaError)[0].Text, "Unknown exception.");
}

// ---------------------------------------------------------------------------------------------
// Crash log

TEST(CrashLog, ClassNamesAreOurOwnOrTheLanguagesNames) {
    EXPECT_EQ(ExceptionClassName(EHawCrypto("x")), "EHawCrypto");
    EXPECT_EQ(ExceptionClassName(EHawAuth("x")), "EHawAuth");
    EXPECT_EQ(ExceptionClassName(EHawSettings("x")), "EHawSettings");
    EXPECT_EQ(ExceptionClassName(EHawFileError("x", EIO)), "EHawFileError");
    EXPECT_EQ(ExceptionClassName(std::runtime_error("x")), "std::runtime_error");
    EXPECT_EQ(ExceptionClassName(std::bad_alloc()), "std::bad_alloc");
    // The dynamic class counts, not the static type it was caught as.
    const EHawAuth Auth("x");
    const std::exception& Caught = Auth;
    EXPECT_EQ(ExceptionClassName(Caught), "EHawAuth");
}

TEST(CrashLog, TextHoldsTheTimeClassAndMessageOnCrLfLines) {
    std::tm When{};
    When.tm_year = 2025 - 1900;
    When.tm_mon = 4;
    When.tm_mday = 1;
    When.tm_hour = 13;
    When.tm_min = 45;
    When.tm_sec = 7;
    When.tm_isdst = -1;
    const std::time_t Time = std::mktime(&When);
    EXPECT_EQ(CrashLogText(EHawCrypto("M"), Time),
              "2025-05-01 13:45:07  EHawCrypto: M\r\n\r\n\r\n");
    EXPECT_EQ(CrashLogText(std::runtime_error("two\nlines"), Time),
              "2025-05-01 13:45:07  std::runtime_error: two\nlines\r\n\r\n\r\n");
    EXPECT_EQ(CrashLogText(EHawAuth(""), Time), "2025-05-01 13:45:07  EHawAuth: \r\n\r\n\r\n");
}

TEST(CrashLog, TheGuardLogsAnEscapingExceptionAndEndsQuietly) {
    const TCrashLogFolder Log;
    TUiScript Script;
    EXPECT_NO_THROW(RunGuarded([] { throw EHawCrypto("First crash"); }));
    ASSERT_TRUE(Log.Exists());
    const std::string First = Log.Text();
    EXPECT_TRUE(First.ends_with("  EHawCrypto: First crash\r\n\r\n\r\n")) << First;
    EXPECT_EQ(First.size(), std::string("yyyy-mm-dd hh:nn:ss").size() +
                                std::string("  EHawCrypto: First crash\r\n\r\n\r\n").size());

    // A second crash replaces the first; a run without one leaves the log alone.
    RunGuarded([] { throw std::logic_error("Second crash"); });
    const std::string Second = Log.Text();
    EXPECT_TRUE(Second.ends_with("  std::logic_error: Second crash\r\n\r\n\r\n")) << Second;
    EXPECT_EQ(Second.find("First"), std::string::npos);
    RunGuarded([] {});
    EXPECT_EQ(Log.Text(), Second);
    EXPECT_TRUE(Script.Requests().empty()) << "nothing is shown to the user";
}

TEST(CrashLog, AThrownObjectOfAnotherKindPassesTheGuard) {
    const TCrashLogFolder Log;
    EXPECT_THROW(RunGuarded([] { throw 7; }), int);
    EXPECT_FALSE(Log.Exists());
}

TEST(CrashLog, FailuresToWriteItAreDropped) {
    const TCrashLogFolder Log;
    TUiScript Script;
    {
        const TFileFaultGuard Fault(
            [](TFileStep Step) { return Step == TFileStep::fsWrite ? ENOSPC : 0; });
        EXPECT_NO_THROW(RunGuarded([] { throw EHawCrypto("Disk full"); }));
    }
    EXPECT_FALSE(Log.Exists());

    const std::string Saved = GCrashLogPath;
    GCrashLogPath.clear();
    EXPECT_NO_THROW(WriteCrashLog(EHawCrypto("No path")));
    GCrashLogPath = Saved;
    EXPECT_FALSE(Log.Exists());
    EXPECT_TRUE(Script.Requests().empty());
}

} // namespace
} // namespace haw::test
