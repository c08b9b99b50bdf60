// A program of the same user on the accessibility bus, as a screen reader or a recorder would
// be: it registers for the text events, prints "ready", then prints each event's kind and text,
// one line each ("insert\t*"), until it is stopped. Run inside tests/ui/with-a11y-bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QObject>
#include <cstdio>

namespace {

class TTextEventPrinter : public QObject {
    Q_OBJECT

public slots:
    void TextChanged(const QDBusMessage& Event) {
        const QList<QVariant> Args = Event.arguments();
        if (Args.size() < 4)
            return;
        const QString Kind = Args[0].toString();
        const QString Text = Args[3].value<QDBusVariant>().variant().toString();
        std::printf("%s\t%s\n", Kind.toUtf8().constData(), Text.toUtf8().constData());
        std::fflush(stdout);
    }
};

} // namespace

int main(int Argc, char** Argv) {
    QCoreApplication Application(Argc, Argv);
    QDBusInterface Launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
    const QDBusReply<QString> Address = Launcher.call(QStringLiteral("GetAddress"));
    if (!Address.isValid()) {
        std::fprintf(stderr, "no accessibility bus: %s\n",
                     Address.error().message().toUtf8().constData());
        return 1;
    }
    QDBusConnection Bus = QDBusConnection::connectToBus(Address.value(), QStringLiteral("a11y"));
    TTextEventPrinter Printer;
    if (!Bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                     QStringLiteral("TextChanged"), &Printer, SLOT(TextChanged(QDBusMessage)))) {
        std::fprintf(stderr, "cannot listen: %s\n", Bus.lastError().message().toUtf8().constData());
        return 1;
    }
    // Applications tell only the events someone asked the registry for, named as on the bus.
    QDBusInterface Registry(QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/registry"),
                            QStringLiteral("org.a11y.atspi.Registry"), Bus);
    const QDBusMessage Registered =
        Registry.call(QStringLiteral("RegisterEvent"), QStringLiteral("Object:TextChanged"),
                      QStringList(), QString()); // from every application
    if (Registered.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "cannot register: %s\n",
                     Registered.errorMessage().toUtf8().constData());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return Application.exec();
}

#include "a11y_listener.moc"
