#include "ui/clipboard_guard.h"

#include "common/wipe.h"
#include "notes/envelope.h"
#include "ui/document_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <string>

namespace haw {

namespace {

// ClassifyText reads the first two non-blank lines only; a large selection is not converted
// whole for it.
bool IsNote(const QString& Text) {
    QString Head;
    int Lines = 0;
    for (QStringView Line : QStringView(Text).tokenize(u'\n')) {
        if (Line.endsWith(u'\r'))
            Line.chop(1);
        if (IsBlankLine(Line))
            continue;
        if (Lines++ > 0)
            Head += QStringLiteral("\r\n");
        Head += Line;
        if (Lines == 2)
            break;
    }
    std::string Utf8 = Head.toStdString();
    WipeQString(Head);
    const TTextKind Kind = ClassifyText(Utf8);
    WipeString(Utf8);
    return Kind != TTextKind::tkPlain;
}

} // namespace

QMimeData* MakeCopiedTextData(const QString& Text) {
    auto* Data = new QMimeData;
    Data->setText(Text);
    if (!IsNote(Text))
        Data->setData(QString::fromLatin1(PasswordManagerHint), QByteArray(PasswordManagerSecret));
    return Data;
}

THawClipboardGuard::THawClipboardGuard(QObject* Parent) : QObject(Parent) {
    setObjectName(QStringLiteral("ClipboardGuard"));
    FTimer = new QTimer(this);
    FTimer->setObjectName(QStringLiteral("ClipboardTimer"));
    FTimer->setSingleShot(true);
    FTimer->setInterval(ClearAfterMs);
    connect(FTimer, &QTimer::timeout, this, &THawClipboardGuard::TimerTimeout);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &THawClipboardGuard::ClipboardChanged);
    FSelectionTimer = new QTimer(this);
    FSelectionTimer->setObjectName(QStringLiteral("SelectionTimer"));
    FSelectionTimer->setSingleShot(true);
    FSelectionTimer->setInterval(ClearAfterMs);
    connect(FSelectionTimer, &QTimer::timeout, this, [this] {
        if (FEnabled)
            GiveUpSelection();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, this,
            &THawClipboardGuard::SelectionChanged);
}

THawClipboardGuard::~THawClipboardGuard() {
    if (FEnabled)
        ClearIfOurs();
}

void THawClipboardGuard::SetEnabled(bool Enabled) {
    FEnabled = Enabled;
    if (!FEnabled) {
        FTimer->stop();
        FSelectionTimer->stop();
    }
}

void THawClipboardGuard::Offered(QMimeData* Data) {
    FOffered = Data;
}

bool THawClipboardGuard::HoldsOurs() const {
    return FOwned && QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard) == FOwned;
}

void THawClipboardGuard::ClearIfOurs() {
    FTimer->stop();
    // Selected text (X11's and Wayland's primary selection) goes too while it is the editor's.
    GiveUpSelection();
    QClipboard* Board = QGuiApplication::clipboard();
    if (!HoldsOurs())
        return;
    FOwned = nullptr;
    // An empty text rather than no data: a compositor or clipboard manager that keeps the last
    // offer once its owner lets go would otherwise keep ours.
    Board->setMimeData(MakeCopiedTextData(QString()), QClipboard::Clipboard);
}

void THawClipboardGuard::GiveUpSelection() {
    FSelectionTimer->stop();
    QClipboard* Board = QGuiApplication::clipboard();
    if (Board->supportsSelection() && Board->ownsSelection())
        Board->setMimeData(MakeCopiedTextData(QString()), QClipboard::Selection);
}

void THawClipboardGuard::SelectionChanged() {
    QClipboard* Board = QGuiApplication::clipboard();
    // The empty text put there in its place needs no countdown of its own.
    if (FEnabled && Board->ownsSelection() && !Board->text(QClipboard::Selection).isEmpty())
        FSelectionTimer->start();
    else
        FSelectionTimer->stop();
}

void THawClipboardGuard::ClipboardChanged() {
    const QMimeData* Now = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (FOffered && Now == FOffered) {
        FOwned = FOffered;
        if (FEnabled)
            FTimer->start(); // a second copy gets its own 30 seconds
    } else {
        // Someone else's data (or nothing): not ours to clear, now or at exit.
        FOwned = nullptr;
        FTimer->stop();
    }
}

void THawClipboardGuard::TimerTimeout() {
    if (FEnabled)
        ClearIfOurs();
}

} // namespace haw
