// The application object. Qt does not carry exceptions through its event loop, so whatever
// escapes an event handler is caught here, shown in the error box, and the loop goes on.
#pragma once

#include "session/english_plurals.h"

#include <QApplication>
#include <QString>
#include <exception>

class QWidget;

namespace haw {

// The error box's text for an exception's message: a full stop is added when the message's last
// character has a code above that of the full stop.
[[nodiscard]] QString ErrorBoxText(const QString& Message);

// Shows the error box (stop icon, one OK, the application's title as caption) for an exception
// that escaped an event handler. Never raises.
void ReportException(const std::exception& E) noexcept;
// The same for a thrown object that is not a std::exception.
void ReportUnknownException() noexcept;

class THawApplication : public QApplication {
    Q_OBJECT

public:
    THawApplication(int& Argc, char** Argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

private:
    // The source texts' own plural forms, under every catalogue installed later.
    THawEnglishPlurals FEnglishPlurals;
};

} // namespace haw
