/*
 * Builds a fixed-position dialog of read-only rows and fills it from a properties record. The
 * constructor lays out the rows and remembers in FCaptionExtra how far the caption column had to
 * widen. Load then turns the record into text and ends by stretching the fields and the dialog to
 * the longest line. ShowProperties runs the sequence on a local dialog: construct, load, centre,
 * then block until it is closed.
 */
#include "ui/properties_form.h"

#include "session/messages.h"
#include "ui/dialog_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <initializer_list>

namespace haw {

TfrmProperties::TfrmProperties(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(tr("Text Properties"));
    setFont(UiFont(9));
    resize(470, 254);

    edtSize = AddRow("lblSize", tr("Size:"), "edtSize", 19, lblSize);
    edtDecrypted = AddRow("lblDecrypted", tr("Decrypted size:"), "edtDecrypted", 53, lblDecrypted);
    edtEncrypted = AddRow("lblEncrypted", tr("Encrypted:"), "edtEncrypted", 87, lblEncrypted);
    edtFormat = AddRow("lblFormat", tr("Format:"), "edtFormat", 121, lblFormat);
    edtKdf = AddRow("lblKdf", tr("Key derivation:"), "edtKdf", 155, lblKdf);

    // The caption column widens for captions longer than the English ones; fields, button and
    // dialog move with it.
    int Caption = lblSize->width();
    // The width is the text's advance plus whatever the label loses to its margins. A 130-pixel
    // caption in the 110-pixel column gives an extra of 20, while shorter captions leave it at 0.
    for (const QLabel* Label : {lblSize, lblDecrypted, lblEncrypted, lblFormat, lblKdf})
        Caption = std::max(Caption, Label->fontMetrics().horizontalAdvance(Label->text()) +
                                        Label->width() - Label->contentsRect().width());
    FCaptionExtra = Caption - lblSize->width();

    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(366, 204, 84, 28);
    btnClose->setAccessibleName(tr("Close"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // Runs after btnClose is created, because the button shifts along with the fields. With an
    // extra of 20, fields go from x 140 to 160 and the dialog from 470 to 490 wide.
    if (FCaptionExtra > 0) {
        for (QLabel* Label : {lblSize, lblDecrypted, lblEncrypted, lblFormat, lblKdf})
            Label->resize(Caption, Label->height());
        for (QWidget* Moved : std::initializer_list<QWidget*>{edtSize, edtDecrypted, edtEncrypted,
                                                              edtFormat, edtKdf, btnClose})
            Moved->move(Moved->x() + FCaptionExtra, Moved->y());
        resize(width() + FCaptionExtra, height());
    }

    setTabOrder(edtSize, edtDecrypted);
    setTabOrder(edtDecrypted, edtEncrypted);
    setTabOrder(edtEncrypted, edtFormat);
    setTabOrder(edtFormat, edtKdf);
    setTabOrder(edtKdf, btnClose);
}

// Creates one caption and field pair, both owned by the dialog. The field is returned, while the
// label comes back through the reference so that the caller's member is set too.
QLineEdit* TfrmProperties::AddRow(const char* LabelName, const QString& Caption,
                                  const char* FieldName, int Top, QLabel*& Label) {
    auto* Field = new QLineEdit(this);
    Field->setObjectName(QLatin1String(FieldName));
    Field->setGeometry(140, Top, FieldWidth, 23);
    // Read-only still lets the text be selected and copied.
    Field->setReadOnly(true);
    // The field takes the button colour as its background, so it does not look like a box to type
    // in.
    QPalette FieldPalette = Field->palette();
    FieldPalette.setColor(QPalette::Base, FieldPalette.color(QPalette::Button));
    Field->setPalette(FieldPalette);
    Field->setAccessibleName(QString(Caption).remove(QLatin1Char(':')));

    Label = new QLabel(Caption, this);
    Label->setObjectName(QLatin1String(LabelName));
    // The 17-pixel label sits 3 pixels lower to be centred on the 23-pixel field.
    Label->setGeometry(20, Top + 3, 110, 17);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label->setBuddy(Field);
    return Field;
}

void TfrmProperties::Load(const THawProperties& Properties) {
    edtSize->setText(tr("%1 bytes").arg(Properties.Size));
    if (Properties.IsNote) {
        edtEncrypted->setText(tr("Yes"));
        // A negative size marks a length that is not known; 0 is a real size and is shown as "0
        // bytes".
        edtDecrypted->setText(Properties.DecryptedSize < 0
                                  ? tr("unknown (needs the phrase)")
                                  : tr("%1 bytes").arg(Properties.DecryptedSize));
        // The format and the algorithms are identifiers and stay as written; the words around
        // them are translated.
        const QString Format = QStringLiteral("HAW/%1, %2, ")
                                   .arg(ShownFormatVersion)
                                   .arg(Msg(Properties.CipherName.c_str()));
        if (Properties.Scrambled) {
            edtFormat->setText(Format + tr("scrambled"));
            edtKdf->setText(tr("none (no passphrase; anyone with the program can read it)"));
        } else {
            edtFormat->setText(Format + tr("authenticated"));
            edtKdf->setText(
                QStringLiteral("PBKDF2-HMAC-SHA256, ") +
                tr("%1 iterations, %2-bit key").arg(Properties.Iterations).arg(Properties.KeyBits));
        }
    } else {
        edtEncrypted->setText(tr("No"));
        edtDecrypted->setText(tr("n/a"));
        edtFormat->setText(tr("plain text"));
        edtKdf->setText(tr("n/a"));
    }
    // Must stay last, since it measures the texts just set.
    FitFieldsToText();
}

// The longest texts ("none (no passphrase; ...)") do not fit the 310-pixel fields in most fonts;
// the fields and the dialog grow so that every line is shown whole.
void TfrmProperties::FitFieldsToText() {
    const QList<QLineEdit*> Fields{edtSize, edtDecrypted, edtEncrypted, edtFormat, edtKdf};
    const int Chrome = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 6;
    // Starting from the designed width keeps Grow from going negative, so short texts bring the
    // fields back to 310.
    int Width = FieldWidth;
    for (QLineEdit* Field : Fields)
        Width = std::max(Width, Field->fontMetrics().horizontalAdvance(Field->text()) + Chrome);
    const int Grow = Width - FieldWidth;
    for (QLineEdit* Field : Fields) {
        Field->resize(Width, Field->height());
        Field->setCursorPosition(0); // show each line from its start
    }
    // Computed from the designed positions, not the current ones, so loading again does not add
    // up. With a caption extra of 20 and fields 410 wide, Grow is 100, the button lands at 486 and
    // the dialog is 590 wide.
    btnClose->move(366 + FCaptionExtra + Grow, btnClose->y());
    resize(470 + FCaptionExtra + Grow, height());
}

// Load precedes the centring because it can still change the dialog's width.
void ShowProperties(QWidget* Owner, const THawProperties& Properties) {
    TfrmProperties Form(Owner);
    Form.Load(Properties);
    CentreOnScreen(Form);
    Form.exec();
}

} // namespace haw
