#include "ui/screen_lock.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QVariant>
#include <atomic>
#include <unistd.h>

namespace haw {

namespace {

const QString Logind = QStringLiteral("org.freedesktop.login1");
const QString LogindPath = QStringLiteral("/org/freedesktop/login1");
const QString LogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString LogindSession = QStringLiteral("org.freedesktop.login1.Session");

// The address in Variable, else the socket at Fallback when it exists. Going by the address only
// keeps libdbus from launching a bus of its own where there is none.
QString BusAddress(const char* Variable, const QString& Fallback) {
    const QString Address = qEnvironmentVariable(Variable);
    if (!Address.isEmpty())
        return Address;
    if (!Fallback.isEmpty() && QFileInfo(Fallback).exists() && !QFileInfo(Fallback).isDir())
        return QStringLiteral("unix:path=") + Fallback;
    return {};
}

// A connection of its own per window and bus: the shared ones of QDBusConnection are made once
// per process and would keep the buses of the first window for good.
QDBusConnection Connect(const QString& Address, const char* Kind) {
    static std::atomic<int> Count{0};
    const QString Name =
        QStringLiteral("haw-screen-lock-%1-%2").arg(QLatin1String(Kind)).arg(++Count);
    if (Address.isEmpty())
        return QDBusConnection(Name);
    QDBusConnection Bus = QDBusConnection::connectToBus(Address, Name);
    if (!Bus.isConnected())
        QDBusConnection::disconnectFromBus(Name);
    return Bus;
}

} // namespace

THawScreenLock::THawScreenLock(QObject* Parent)
    : QObject(Parent), FSession(Connect(BusAddress("DBUS_SESSION_BUS_ADDRESS",
                                                   qEnvironmentVariable("XDG_RUNTIME_DIR").isEmpty()
                                                       ? QString()
                                                       : qEnvironmentVariable("XDG_RUNTIME_DIR") +
                                                             QStringLiteral("/bus")),
                                        "session")),
      FSystem(Connect(
          BusAddress("DBUS_SYSTEM_BUS_ADDRESS", QStringLiteral("/run/dbus/system_bus_socket")),
          "system")) {
    if (FSession.isConnected()) {
        for (const QString& Saver : {QStringLiteral("org.freedesktop.ScreenSaver"),
                                     QStringLiteral("org.gnome.ScreenSaver")})
            FSession.connect(Saver, QString(), Saver, QStringLiteral("ActiveChanged"), this,
                             SLOT(ActiveChanged(bool)));
    }
    if (FSystem.isConnected()) {
        FSystem.connect(Logind, LogindPath, LogindManager, QStringLiteral("PrepareForSleep"), this,
                        SLOT(PrepareForSleep(bool)));
        // Only our own session's Lock: another user's session locking is no reason to seal.
        AskSession(QStringLiteral("GetSessionByPID"),
                   QVariant::fromValue(static_cast<quint32>(::getpid())), false);
    }
}

THawScreenLock::~THawScreenLock() {
    for (QDBusConnection* Bus : {&FSession, &FSystem}) {
        const QString Name = Bus->name();
        if (Bus->isConnected()) {
            *Bus = QDBusConnection(QString());
            QDBusConnection::disconnectFromBus(Name);
        }
    }
}

void THawScreenLock::AskSession(const QString& Method, const QVariant& Argument, bool Last) {
    QDBusMessage Call = QDBusMessage::createMethodCall(Logind, LogindPath, LogindManager, Method);
    Call << Argument;
    auto* Watcher = new QDBusPendingCallWatcher(FSystem.asyncCall(Call), this);
    connect(Watcher, &QDBusPendingCallWatcher::finished, this,
            [this, Last](QDBusPendingCallWatcher* Done) { SessionAnswered(Done, Last); });
}

void THawScreenLock::SessionAnswered(QDBusPendingCallWatcher* Call, bool Last) {
    Call->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> Reply = *Call;
    if (Reply.isError() || Reply.value().path().isEmpty()) {
        // Started outside a login session (a service, a terminal of another seat): logind's
        // idea of the caller's session instead.
        if (!Last)
            AskSession(QStringLiteral("GetSession"), QStringLiteral("auto"), true);
        return;
    }
    FSessionPath = Reply.value().path();
    FSystem.connect(Logind, FSessionPath, LogindSession, QStringLiteral("Lock"), this,
                    SLOT(SessionLock()));
}

void THawScreenLock::ActiveChanged(bool Active) {
    if (Active)
        emit Locked();
}

void THawScreenLock::PrepareForSleep(bool Starting) {
    if (Starting)
        emit Locked();
}

void THawScreenLock::SessionLock() {
    emit Locked();
}

} // namespace haw
