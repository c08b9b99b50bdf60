#include "ui/app_application.h"

#include "ui/accessibility.h"
#include "ui/ui_seam.h"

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

THawApplication::THawApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
    InstallAccessibleInterfaces();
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
