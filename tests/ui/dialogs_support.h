// Helpers for driving the modal dialogs from tests: the call under test runs exec(), and the
// driver acts on the dialog from inside that loop.
#pragma once

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace haw::test {

// Acts once on the first modal dialog of type T that appears. Action must close it; a dialog
// left open is rejected and the test fails, so a faulty test never hangs. Polling gives up
// after a bounded number of event-loop turns.
template <class T> class TModalDriver {
public:
    explicit TModalDriver(std::function<void(T&)> Action) : FAction(std::move(Action)) {
        FTimer.setInterval(0);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }
    ~TModalDriver() { FTimer.stop(); }
    TModalDriver(const TModalDriver&) = delete;
    TModalDriver& operator=(const TModalDriver&) = delete;

    [[nodiscard]] bool Ran() const { return FRan; }

private:
    void Poll() {
        if (++FTurns > 1000) {
            FTimer.stop();
            return;
        }
        auto* Dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!Dialog)
            return;
        FTimer.stop();
        FRan = true;
        QPointer<T> Guard(Dialog);
        try {
            FAction(*Dialog);
        } catch (const std::exception& E) {
            ADD_FAILURE() << E.what();
        }
        if (Guard && Guard->isVisible()) {
            ADD_FAILURE() << "the driver left the dialog open";
            Guard->reject();
        }
    }

    std::function<void(T&)> FAction;
    QTimer FTimer;
    int FTurns = 0;
    bool FRan = false;
};

// The named child; raises when it is missing, which fails the test (or the driver's action).
template <class T> T& Child(const QWidget& Parent, const char* Name) {
    T* Widget = Parent.findChild<T*>(QLatin1String(Name));
    if (!Widget)
        throw std::runtime_error(std::string("no child named ") + Name);
    return *Widget;
}

// The window's menu item of that object name; raises when it is missing.
inline QAction& Item(const QWidget& Window, const char* Name) {
    auto* Action = Window.findChild<QAction*>(QLatin1String(Name));
    if (!Action)
        throw std::runtime_error(std::string("no menu item ") + Name);
    return *Action;
}

} // namespace haw::test
