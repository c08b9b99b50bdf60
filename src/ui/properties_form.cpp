#include "ui/properties_form.h"

#include "ui/dialog_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace haw {

TfrmProperties::TfrmProperties(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(tr("Text Properties"));
    setFont(DialogFontPoints(9));
    resize(470, 254);

    edtSize = AddRow("lblSize", tr("Size:"), "edtSize", 19, lblSize);
    edtDecrypted = AddRow("lblDecrypted", tr("Decrypted size:"), "edtDecrypted", 53, lblDecrypted);
    edtEncrypted = AddRow("lblEncrypted", tr("Encrypted:"), "edtEncrypted", 87, lblEncrypted);
    edtFormat = AddRow("lblFormat", tr("Format:"), "edtFormat", 121, lblFormat);
    edtKdf = AddRow("lblKdf", tr("Key derivation:"), "edtKdf", 155, lblKdf);

    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(366, 204, 84, 28);
    btnClose->setAccessibleName(tr("Close"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(edtSize, edtDecrypted);
    setTabOrder(edtDecrypted, edtEncrypted);
    setTabOrder(edtEncrypted, edtFormat);
    setTabOrder(edtFormat, edtKdf);
    setTabOrder(edtKdf, btnClose);
}

QLineEdit* TfrmProperties::AddRow(const char* LabelName, const QString& Caption,
                                  const char* FieldName, int Top, QLabel*& Label) {
    auto* Field = new QLineEdit(this);
    Field->setObjectName(QLatin1String(FieldName));
    Field->setGeometry(140, Top, FieldWidth, 23);
    // Read-only still lets the text be selected and copied.
    Field->setReadOnly(true);
    QPalette FieldPalette = Field->palette();
    FieldPalette.setColor(QPalette::Base, FieldPalette.color(QPalette::Button));
    Field->setPalette(FieldPalette);
    Field->setAccessibleName(QString(Caption).remove(QLatin1Char(':')));

    Label = new QLabel(Caption, this);
    Label->setObjectName(QLatin1String(LabelName));
    Label->setGeometry(20, Top + 3, 110, 17);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label->setBuddy(Field);
    return Field;
}

void TfrmProperties::Load(const THawProperties& Properties) {
    edtSize->setText(tr("%1 bytes").arg(Properties.Size));
    if (Properties.IsNote) {
        edtEncrypted->setText(tr("Yes"));
        edtDecrypted->setText(Properties.DecryptedSize < 0
                                  ? tr("unknown (needs the phrase)")
                                  : tr("%1 bytes").arg(Properties.DecryptedSize));
        edtFormat->setText(QString::fromStdString(Properties.FormatInfo));
        edtKdf->setText(QString::fromStdString(Properties.KdfInfo));
    } else {
        edtEncrypted->setText(tr("No"));
        edtDecrypted->setText(tr("n/a"));
        edtFormat->setText(tr("plain text"));
        edtKdf->setText(tr("n/a"));
    }
    FitFieldsToText();
}

// The longest texts ("none (no passphrase; ...)") do not fit the 310-pixel fields in most fonts;
// the fields and the dialog grow so that every line is shown whole.
void TfrmProperties::FitFieldsToText() {
    const QList<QLineEdit*> Fields{edtSize, edtDecrypted, edtEncrypted, edtFormat, edtKdf};
    const int Chrome = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 6;
    int Width = FieldWidth;
    for (QLineEdit* Field : Fields)
        Width = std::max(Width, Field->fontMetrics().horizontalAdvance(Field->text()) + Chrome);
    const int Grow = Width - FieldWidth;
    for (QLineEdit* Field : Fields) {
        Field->resize(Width, Field->height());
        Field->setCursorPosition(0); // show each line from its start
    }
    btnClose->move(366 + Grow, btnClose->y());
    resize(470 + Grow, height());
}

void ShowProperties(QWidget* Owner, const THawProperties& Properties) {
    TfrmProperties Form(Owner);
    Form.Load(Properties);
    CentreOnScreen(Form);
    Form.exec();
}

} // namespace haw
