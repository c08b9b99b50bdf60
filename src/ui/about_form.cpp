#include "ui/about_form.h"

#include "common/version.h"
#include "ui/dialog_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace haw {

namespace {

QLabel* MakeLabel(QWidget* Parent, const char* Name, const QString& Text, const QRect& Place) {
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(QLatin1String(Name));
    Label->setGeometry(Place);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return Label;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Hush-And-Write"));
    setFont(DialogFont(12));
    setBackgroundRole(QPalette::Button);
    resize(468, 330);

    lblTitle = MakeLabel(this, "lblTitle", tr("Hush-And-Write"), QRect(24, 18, 420, 37));
    // The semibold face of the family where there is one; a demibold weight elsewhere.
    QFont TitleFont = DialogFont(27);
    if (QFontDatabase::hasFamily(QStringLiteral("Segoe UI Semibold")))
        TitleFont.setFamily(QStringLiteral("Segoe UI Semibold"));
    else
        TitleFont.setWeight(QFont::DemiBold);
    lblTitle->setFont(TitleFont);

    const QString Version =
        QString::fromLatin1(HawVersion.data(), static_cast<qsizetype>(HawVersion.size()));
    lblVersion =
        MakeLabel(this, "lblVersion", tr("Version %1").arg(Version), QRect(27, 58, 300, 17));
    lblTagLine =
        MakeLabel(this, "lblTagLine", tr("Passphrase-protected notes for e-mail and chat."),
                  QRect(27, 84, 400, 17));
    lblCrypto =
        MakeLabel(this, "lblCrypto",
                  tr("AES-256-GCM, AES-256-CBC + HMAC-SHA256 or ChaCha20-Poly1305, keyed by "
                     "PBKDF2-HMAC-SHA256 (600,000 iterations, 16-byte salt).  All three are "
                     "authenticated: a wrong phrase or an altered note fails instead of "
                     "producing garbage."),
                  QRect(27, 112, 414, 64));
    lblCrypto->setWordWrap(true);
    // Top to bottom, so that a label that grows moves the ones below it.
    const int Right = lblCrypto->geometry().right() + 1;
    for (QLabel* Label : {lblTitle, lblVersion, lblTagLine, lblCrypto})
        FitLabel(*Label, Right);

    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(352, 284, 88, 30);
    btnOK->setDefault(true);
    btnOK->setAccessibleName(tr("OK"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAbout::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void ShowAbout(QWidget* Owner) {
    TfrmAbout Form(Owner);
    CentreOnScreen(Form);
    Form.exec();
}

} // namespace haw
