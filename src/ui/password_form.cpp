#include "ui/password_form.h"

#include "common/wipe.h"
#include "phrase/rating.h"
#include "phrase/words.h"
#include "session/messages.h"
#include "ui/accessibility.h"
#include "ui/dialog_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QShowEvent>
#include <QStringEncoder>
#include <algorithm>
#include <initializer_list>

namespace haw {

namespace {

// Overwrites the edit box's own text buffer in place. text() hands out a shallow copy that
// shares that buffer, and setText() alone would free it with the phrase still in it. A text the
// program set from a literal lives in read-only memory and is no one's secret.
void OverwriteInPlace(const QLineEdit* Edit) {
    const QString Live = Edit->text();
    if (Live.isEmpty() || !Live.data_ptr().isMutable())
        return;
    WipeMemory(const_cast<QChar*>(Live.constData()),
               static_cast<std::size_t>(Live.size()) * sizeof(QChar));
}

// Masks each character with "*" whatever the platform style would draw.
class TStarMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        if (Hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

// An empty text whose buffer already holds the longest phrase: once the edit box owns it,
// typing and pasting fill it in place instead of leaving reallocated copies behind.
QString ReservedEmptyText() {
    QString Text;
    Text.reserve(TfrmPassword::MaxPhraseLength);
    return Text;
}

} // namespace

TfrmPassword::TfrmPassword(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(tr("Password Protection"));
    setFont(DialogFont(12));
    setBackgroundRole(QPalette::Button);
    resize(412, 212);

    lblPrompt = new QLabel(Msg(msg::PromptEnter), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setGeometry(16, 16, 380, 34);
    lblPrompt->setWordWrap(true);
    lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    edtPhrase = new QLineEdit(this);
    edtPhrase->setObjectName(QStringLiteral("edtPhrase"));
    edtPhrase->setGeometry(16, 58, 380, 25);
    edtPhrase->setMaxLength(MaxPhraseLength);
    edtPhrase->setEchoMode(QLineEdit::Password);
    edtPhrase->setProperty(SecretTextProperty, true);
    auto* MaskStyle = new TStarMaskStyle;
    MaskStyle->setParent(this); // outlives the edit box, which it draws
    edtPhrase->setStyle(MaskStyle);
    edtPhrase->setAccessibleName(tr("Phrase"));
    lblPrompt->setBuddy(edtPhrase);

    chkShow = new QCheckBox(tr("Show phrase"), this);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    chkShow->setGeometry(16, 92, 120, 21);
    chkShow->setAccessibleName(tr("Show phrase"));

    chkNoPhrase = new QCheckBox(tr("Scramble without a phrase"), this);
    chkNoPhrase->setObjectName(QStringLiteral("chkNoPhrase"));
    chkNoPhrase->setGeometry(152, 92, 244, 21);
    chkNoPhrase->setAccessibleName(tr("Scramble without a phrase"));

    lblWarn = new QLabel(tr("Anyone who has Hush-And-Write can read this.  It hides the text from "
                            "casual readers and nothing more."),
                         this);
    lblWarn->setObjectName(QStringLiteral("lblWarn"));
    lblWarn->setGeometry(32, 120, 364, 32);
    lblWarn->setWordWrap(true);
    lblWarn->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWarn->setFont(DialogFont(11));
    QPalette WarnPalette = lblWarn->palette();
    WarnPalette.setColor(QPalette::WindowText, WarnPalette.color(QPalette::PlaceholderText));
    lblWarn->setPalette(WarnPalette);
    lblWarn->hide();

    lblStrength = new QLabel(this);
    lblStrength->setObjectName(QStringLiteral("lblStrength"));
    lblStrength->setGeometry(lblWarn->geometry());
    lblStrength->setWordWrap(true);
    lblStrength->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblStrength->setFont(DialogFont(11));
    lblStrength->hide();

    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(232, 164, 80, 28);
    btnOK->setDefault(true);
    btnOK->setAccessibleName(tr("OK"));

    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(316, 164, 80, 28);
    btnCancel->setAccessibleName(tr("Cancel"));

    btnSuggest = new QPushButton(tr("Suggest"), this);
    btnSuggest->setObjectName(QStringLiteral("btnSuggest"));
    btnSuggest->setGeometry(16, 164, 80, 28);
    btnSuggest->setAccessibleName(tr("Suggest a phrase"));
    btnSuggest->hide();
    FitCaptions();

    // As the eye reads them: the button row from Suggest on the left.
    setTabOrder(edtPhrase, chkShow);
    setTabOrder(chkShow, chkNoPhrase);
    setTabOrder(chkNoPhrase, btnSuggest);
    setTabOrder(btnSuggest, btnOK);
    setTabOrder(btnOK, btnCancel);

    connect(chkShow, &QCheckBox::toggled, this, &TfrmPassword::chkShowClick);
    connect(chkNoPhrase, &QCheckBox::toggled, this, &TfrmPassword::chkNoPhraseClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSuggest, &QPushButton::clicked, this, &TfrmPassword::btnSuggestClick);
    // textChanged, not textEdited: a suggestion or a reset is rated too.
    connect(edtPhrase, &QLineEdit::textChanged, this, &TfrmPassword::edtPhraseChange);
    // The user's first change makes a suggestion a phrase of their own. Qt may tell the change
    // before or after this, so the rating is done again.
    connect(edtPhrase, &QLineEdit::textEdited, this, [this] {
        if (FSuggestedWords == 0)
            return;
        FSuggestedWords = 0;
        edtPhraseChange();
    });

    ResetPhraseBox();
}

TfrmPassword::~TfrmPassword() {
    WipePhrase();
}

void TfrmPassword::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TfrmPassword::FormShow() {
    chkNoPhrase->setVisible(OffersScramble());
    chkNoPhrase->setChecked(false);
    lblWarn->hide();
    edtPhrase->setEnabled(true);

    if (!FPrompt.isEmpty()) {
        setWindowTitle(tr("Password Protection"));
        lblPrompt->setText(FPrompt);
    } else if (FKind == THawPhraseKind::pkEnter) {
        setWindowTitle(tr("Password Protection"));
        lblPrompt->setText(Msg(msg::PromptEnter));
    } else {
        setWindowTitle(tr("Confirm Phrase"));
        lblPrompt->setText(Msg(msg::PromptConfirm));
    }
    FitLabel(*lblPrompt, lblPrompt->geometry().right() + 1);

    ResetPhraseBox();
    chkShow->setChecked(false);
    edtPhrase->setEchoMode(QLineEdit::Password);
    btnSuggest->setVisible(RatesPhrase());
    btnSuggest->setEnabled(true);
    edtPhraseChange();
    edtPhrase->setFocus();
}

bool TfrmPassword::RatesPhrase() const {
    return FUse == THawPhraseUse::puNewNote && FKind == THawPhraseKind::pkEnter;
}

bool TfrmPassword::OffersScramble() const {
    return FKind == THawPhraseKind::pkEnter && FUse != THawPhraseUse::puOpenNote;
}

void TfrmPassword::edtPhraseChange() {
    if (!RatesPhrase() || chkNoPhrase->isChecked() || edtPhrase->text().isEmpty()) {
        lblStrength->clear();
        lblStrength->hide();
        edtPhrase->setAccessibleDescription(lblPrompt->text());
        return;
    }
    TPhraseRating Rating;
    if (FSuggestedWords > 0) {
        Rating = RateSuggestedPhrase(FSuggestedWords);
    } else {
        Bytes Phrase = GetPhrase();
        const TWipeGuard PhraseGuard(Phrase);
        Rating = RateChosenPhrase(
            std::string_view(reinterpret_cast<const char*>(Phrase.data()), Phrase.size()));
    }
    lblStrength->setText(QString::fromStdString(
        RatingText(Rating, [](const char* Text) { return Msg(Text).toStdString(); })));
    // The warning about famous lines may take a third line in a longer language; the buttons
    // leave room for it.
    lblStrength->resize(
        lblStrength->width(),
        std::max(lblWarn->height(), lblStrength->heightForWidth(lblStrength->width())));
    lblStrength->show();
    // A screen reader hears the verdict on the field being typed in, where the eye sees it.
    edtPhrase->setAccessibleDescription(lblPrompt->text() + u'\n' + lblStrength->text());
}

void TfrmPassword::btnSuggestClick() {
    std::string Suggestion = SuggestPhrase(DefaultSuggestedWords);
    const TWipeGuard SuggestionGuard(Suggestion);
    ResetPhraseBox();
    // Filled into the reserved buffer the box then owns, so WipePhrase reaches it.
    QString Text = ReservedEmptyText();
    Text.append(QLatin1StringView(Suggestion.data(), static_cast<qsizetype>(Suggestion.size())));
    FSuggestedWords = DefaultSuggestedWords; // before the text: setting it rates it
    edtPhrase->setText(Text);
    Text = QString(); // the box holds the only reference now
    // Shown, so it can be written down; OK still asks for it again.
    chkShow->setChecked(true);
    edtPhrase->setFocus();
}

void TfrmPassword::FitCaptions() {
    // The two boxes share a row: the second moves right only as far as the first needs, and the
    // dialog widens only when the row no longer fits beside the phrase box.
    const int ShowWidth = std::max(chkShow->width(), chkShow->sizeHint().width());
    chkShow->resize(ShowWidth, chkShow->height());
    const int Gap = chkNoPhrase->x() - (chkShow->x() + chkShow->width());
    const int Left = std::max(chkNoPhrase->x(), chkShow->x() + ShowWidth + std::max(Gap, 16));
    const int RowRight = edtPhrase->geometry().right() + 1;
    const int Width = std::max(RowRight - Left, chkNoPhrase->sizeHint().width());
    chkNoPhrase->setGeometry(Left, chkNoPhrase->y(), Width, chkNoPhrase->height());
    const int Extra = Left + Width - RowRight;
    if (Extra > 0) {
        for (QWidget* Wide :
             std::initializer_list<QWidget*>{lblPrompt, edtPhrase, lblWarn, lblStrength})
            Wide->resize(Wide->width() + Extra, Wide->height());
        for (QWidget* Button : std::initializer_list<QWidget*>{btnOK, btnCancel})
            Button->move(Button->x() + Extra, Button->y());
        resize(width() + Extra, height());
    }
    FitLabel(*lblPrompt, lblPrompt->geometry().right() + 1);
    FitLabel(*lblWarn, lblWarn->geometry().right() + 1);
    btnSuggest->resize(std::max(btnSuggest->width(), btnSuggest->sizeHint().width()),
                       btnSuggest->height());
}

void TfrmPassword::chkShowClick() {
    edtPhrase->setEchoMode(chkShow->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TfrmPassword::chkNoPhraseClick() {
    const bool Scramble = chkNoPhrase->isChecked();
    edtPhrase->setEnabled(!Scramble);
    QPalette EditPalette = edtPhrase->palette();
    EditPalette.setColor(QPalette::Base,
                         palette().color(Scramble ? QPalette::Button : QPalette::Base));
    edtPhrase->setPalette(EditPalette);
    if (Scramble)
        ResetPhraseBox();
    lblWarn->setVisible(Scramble);
    btnSuggest->setEnabled(!Scramble); // nothing to suggest for a note without a phrase
    edtPhraseChange();
    if (Scramble)
        btnOK->setFocus();
    else
        edtPhrase->setFocus();
}

Bytes TfrmPassword::GetPhrase() const {
    const QString Live = edtPhrase->text();
    if (Live.isEmpty())
        return {};
    QStringEncoder Encoder(QStringEncoder::Utf8);
    Bytes Result(static_cast<std::size_t>(Encoder.requiredSpace(Live.size())));
    char* const Begin = reinterpret_cast<char*>(Result.data());
    char* const End = Encoder.appendToBuffer(Begin, Live);
    Result.resize(static_cast<std::size_t>(End - Begin)); // shrinking keeps the one buffer
    return Result;
}

bool TfrmPassword::GetNoPhrase() const {
    // isVisibleTo: the dialog itself is hidden again by the time AskPhrase asks.
    return chkNoPhrase->isVisibleTo(this) && chkNoPhrase->isChecked();
}

void TfrmPassword::WipePhrase() {
    FSuggestedWords = 0;
    OverwriteInPlace(edtPhrase);
    // setText also drops the undo history, which holds every typed character.
    edtPhrase->setText(QString());
}

void TfrmPassword::ResetPhraseBox() {
    FSuggestedWords = 0;
    OverwriteInPlace(edtPhrase);
    edtPhrase->setText(ReservedEmptyText());
}

bool AskPhrase(THawPhraseKind Kind, Bytes& Phrase, bool& NoPhrase, const QString& Prompt,
               THawPhraseUse Use) {
    WipeBytes(Phrase);
    NoPhrase = false;

    // No owner, and released when this scope ends on every path; its destructor wipes too.
    TfrmPassword Form;
    Form.SetKind(Kind);
    Form.SetPrompt(Prompt);
    Form.SetUse(Use);
    const bool Ok = Form.exec() == QDialog::Accepted;
    if (Ok) {
        NoPhrase = Form.GetNoPhrase();
        if (!NoPhrase)
            Phrase = Form.GetPhrase();
    }
    Form.WipePhrase();
    return Ok;
}

} // namespace haw
