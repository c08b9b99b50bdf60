#include "ui/app_application.h"

#include "ui/accessibility.h"
#include "ui/ui_seam.h"
#include "ui/wayland_seat.h"

#include <QSettings>

namespace haw {

QString ErrorBoxText(const QString& Message) {
    if (!Message.isEmpty() && Message.back().unicode() > u'.')
        return Message + u'.';
    return Message;
}

static void ShowErrorBox(const QString& Message) noexcept {
    try {
        UiErrorBox(QApplication::activeWindow(), AppTitle(), ErrorBoxText(Message));
    } catch (...) {
        // The report itself failed (out of memory while building the box): nothing is left
        // that could tell the user, and the loop must go on.
    }
}

void ReportException(const std::exception& E) noexcept {
    try {
        ShowErrorBox(QString::fromUtf8(E.what()));
    } catch (...) {
    }
}

void ReportUnknownException() noexcept {
    try {
        ShowErrorBox(QApplication::tr("Unknown exception"));
    } catch (...) {
    }
}

namespace {

// What must be settled before Qt starts; hands Argc on to QApplication.
int& BeforeQtStarts(int& Argc) {
    KeepInputMethodOffWithoutASeat();
    return Argc;
}

} // namespace

THawApplication::THawApplication(int& Argc, char** Argv)
    : QApplication(BeforeQtStarts(Argc), Argv) {
    InstallAccessibleInterfaces();
    // Qt keeps its own state in QSettings files: the file dialog writes the folders a user
    // visited (QtProject.conf), which would say where secret files live. The editor's own
    // settings are not QSettings, so these files are sent where none can be made.
    for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope Scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(Format, Scope, QStringLiteral("/dev/null"));
}

bool THawApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& E) {
        ReportException(E);
    } catch (...) {
        ReportUnknownException();
    }
    return false;
}

} // namespace haw
