#include "ui/font_dialog.h"

#include "ui/dialog_support.h"
#include "ui/window_controls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace haw {

namespace {

// Items of the style box; the index is 2 × bold + italic.
constexpr int StyleItalic = 1;
constexpr int StyleBold = 2;

// QSpinBox refuses a keystroke that takes the number past the maximum ("4" then "0" of 40 within
// 6..32), and on leaving it puts any out-of-range number to the minimum. This box lets a whole
// number be typed and ends it at the nearer limit.
class TSizeSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    QValidator::State validate(QString& Text, int& Pos) const override {
        const QValidator::State State = QSpinBox::validate(Text, Pos);
        if (State == QValidator::Invalid && TypedNumber(Text).has_value())
            return QValidator::Intermediate;
        return State;
    }

    void fixup(QString& Text) const override {
        if (const std::optional<qlonglong> Number = TypedNumber(Text))
            Text = textFromValue(
                static_cast<int>(std::clamp<qlonglong>(*Number, minimum(), maximum())));
        else
            QSpinBox::fixup(Text);
    }

private:
    [[nodiscard]] std::optional<qlonglong> TypedNumber(const QString& Text) const {
        bool Ok = false;
        const qlonglong Number = locale().toLongLong(Text.trimmed(), &Ok);
        return Ok ? std::optional<qlonglong>(Number) : std::nullopt;
    }
};

} // namespace

THawFontDialog::THawFontDialog(QWidget* Parent, int MinPointSize, int MaxPointSize)
    : QDialog(Parent) {
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(tr("Font"));
    setFont(UiFont(9));

    cbFontName = new QFontComboBox(this);
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    cbFontName->setAccessibleName(tr("Font"));
    cbFontName->lineEdit()->setAccessibleName(tr("Font"));
    // A typed name is taken as it is, not added to the list of the system's faces.
    cbFontName->setInsertPolicy(QComboBox::NoInsert);

    cbFontStyle = new QComboBox(this);
    cbFontStyle->setObjectName(QStringLiteral("cbFontStyle"));
    cbFontStyle->addItems({tr("Regular"), tr("Italic"), tr("Bold"), tr("Bold Italic")});
    cbFontStyle->setAccessibleName(tr("Font style"));

    edtFontSize = new TSizeSpinBox(this);
    edtFontSize->setObjectName(QStringLiteral("edtFontSize"));
    edtFontSize->setRange(MinPointSize, MaxPointSize);
    // A typed size beyond a limit becomes that limit rather than the previous size.
    edtFontSize->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    edtFontSize->setAccessibleName(tr("Size"));

    auto* Fields = new QFormLayout;
    Fields->addRow(tr("&Font:"), cbFontName);
    Fields->addRow(tr("Font st&yle:"), cbFontStyle);
    Fields->addRow(tr("&Size:"), edtFontSize);

    auto* SampleBox = new QGroupBox(tr("Sample"), this);
    SampleBox->setObjectName(QStringLiteral("grpSample"));
    lblSample = new QLabel(QStringLiteral("AaBbYyZz"), SampleBox);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setAlignment(Qt::AlignCenter);
    // Room for the largest size, so the dialog does not jump while the user picks one.
    lblSample->setMinimumSize(300, 64);
    auto* SampleLayout = new QVBoxLayout(SampleBox);
    SampleLayout->addWidget(lblSample);

    btnsDialog = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnsDialog->setObjectName(QStringLiteral("btnsDialog"));
    connect(btnsDialog, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btnsDialog, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* Column = new QVBoxLayout(this);
    Column->addLayout(Fields);
    Column->addWidget(SampleBox);
    Column->addWidget(btnsDialog);

    connect(cbFontName, &QComboBox::editTextChanged, this, &THawFontDialog::UpdateSample);
    connect(cbFontStyle, &QComboBox::currentIndexChanged, this, &THawFontDialog::UpdateSample);
    connect(edtFontSize, &QSpinBox::valueChanged, this, &THawFontDialog::UpdateSample);
    UpdateSample();
}

void THawFontDialog::SetCurrentFont(const QFont& Font) {
    FStyleHint = Font.styleHint();
    cbFontName->setCurrentFont(Font);
    // The box selects the face standing in for a missing one; the stored name stays unless the
    // user picks another.
    if (cbFontName->currentText() != Font.family())
        cbFontName->setEditText(Font.family());
    cbFontStyle->setCurrentIndex((Font.bold() ? StyleBold : 0) + (Font.italic() ? StyleItalic : 0));
    edtFontSize->setValue(PointSizeOf(Font));
    UpdateSample();
}

QFont THawFontDialog::CurrentFont() const {
    QString Family = cbFontName->currentText().trimmed();
    if (Family.isEmpty())
        Family = cbFontName->currentFont().family();
    QFont Font(Family, edtFontSize->value());
    Font.setStyleHint(FStyleHint);
    const int Style = std::max(0, cbFontStyle->currentIndex());
    Font.setBold((Style & StyleBold) != 0);
    Font.setItalic((Style & StyleItalic) != 0);
    return Font;
}

void THawFontDialog::UpdateSample() {
    lblSample->setFont(CurrentFont());
}

} // namespace haw
