// Tells when the screen locks or the machine is about to sleep: the desktop's screen saver
// (org.freedesktop.ScreenSaver, org.gnome.ScreenSaver) turning active on the session bus, and
// logind's Lock of this session or PrepareForSleep on the system bus. A signal counts only from
// the connection that owns the well-known name, so no other program on the bus can fake a lock.
// Without a bus nothing is heard and nothing fails.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

namespace haw {

class THawScreenLock : public QObject {
    Q_OBJECT

public:
    // Connects to the buses named by DBUS_SESSION_BUS_ADDRESS (else $XDG_RUNTIME_DIR/bus) and
    // DBUS_SYSTEM_BUS_ADDRESS (else the standard system socket), read now, so each window hears
    // the buses of its time. A bus that is not there is left out at once: no autolaunch, no wait.
    explicit THawScreenLock(QObject* Parent = nullptr);
    ~THawScreenLock() override;
    THawScreenLock(const THawScreenLock&) = delete;
    THawScreenLock& operator=(const THawScreenLock&) = delete;

    [[nodiscard]] bool HearsSession() const { return FSession.isConnected(); }
    [[nodiscard]] bool HearsSystem() const { return FSystem.isConnected(); }
    // The logind session whose Lock is heard; empty until logind answered.
    [[nodiscard]] QString SessionPath() const { return FSessionPath; }

signals:
    void Locked();

private slots:
    void ActiveChanged(bool Active);
    void PrepareForSleep(bool Starting);
    void SessionLock();

private:
    void AskSession(const QString& Method, const QVariant& Argument, bool Last);
    void SessionAnswered(QDBusPendingCallWatcher* Call, bool Last);

    QDBusConnection FSession;
    QDBusConnection FSystem;
    QString FSessionPath;
};

} // namespace haw
