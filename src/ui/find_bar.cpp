#include "ui/find_bar.h"

#include "ui/window_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <initializer_list>
#include <vector>

namespace haw {

namespace {

// Lined up with the editor above, which is inset by as much.
constexpr int Inset = 6;
constexpr int FieldWidth = 160;

// The style's icon, looked up once for each style and icon theme: the lookup finds and decodes its
// images. Left alive at exit, as no icon may go after the application object.
QIcon StandardIcon(const QStyle& Style, QStyle::StandardPixmap Which) {
    struct TCached {
        QPointer<const QStyle> Style;
        QString Theme;
        QStyle::StandardPixmap Which;
        QIcon Icon;
    };
    static auto* const Cache = new std::vector<TCached>;
    const QString Theme = QIcon::themeName();
    std::erase_if(*Cache, [](const TCached& Entry) { return Entry.Style.isNull(); });
    for (const TCached& Entry : *Cache)
        if (Entry.Style == &Style && Entry.Which == Which && Entry.Theme == Theme)
            return Entry.Icon;
    Cache->push_back({&Style, Theme, Which, Style.standardIcon(Which)});
    return Cache->back().Icon;
}

QPushButton* MakeButton(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* Button = new QPushButton(Caption, Parent);
    Button->setObjectName(QString::fromLatin1(Name));
    // Enter on a focused button presses it, as in a dialog.
    Button->setAutoDefault(true);
    return Button;
}

} // namespace

THawFindBar::THawFindBar(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("panFind"));
    hide();
}

void THawFindBar::setVisible(bool Visible) {
    if (Visible && edtFind == nullptr)
        Build();
    QWidget::setVisible(Visible);
}

void THawFindBar::Build() {
    auto* Grid = new QGridLayout(this);
    Grid->setContentsMargins(Inset, 0, Inset, Inset);
    Grid->setHorizontalSpacing(6);
    Grid->setVerticalSpacing(4);

    lblFind = new QLabel(tr("F&ind:"), this);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setAccessibleName(tr("Find"));
    edtFind->setClearButtonEnabled(true);
    // The field's own clear button is an unnamed icon otherwise.
    for (QToolButton* Clear : edtFind->findChildren<QToolButton*>())
        Clear->setAccessibleName(tr("Clear"));
    edtFind->setMinimumWidth(FieldWidth);
    lblFind->setBuddy(edtFind);
    btnFindPrevious = MakeButton(this, "btnFindPrevious", tr("&Previous"));
    btnFindPrevious->setToolTip(tr("Find previous (Shift+F3)"));
    btnFindNext = MakeButton(this, "btnFindNext", tr("&Next"));
    btnFindNext->setToolTip(tr("Find next (F3)"));
    chkMatchCase = new QCheckBox(tr("Match &case"), this);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    chkWholeWords = new QCheckBox(tr("&Whole words"), this);
    chkWholeWords->setObjectName(QStringLiteral("chkWholeWords"));
    lblFindStatus = new THawStatusLabel(this);
    lblFindStatus->setObjectName(QStringLiteral("lblFindStatus"));
    // A long message is cut rather than widen the window; its tooltip has it whole.
    lblFindStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblFindStatus->setMinimumHeight(edtFind->sizeHint().height());
    btnFindClose = new QToolButton(this);
    btnFindClose->setObjectName(QStringLiteral("btnFindClose"));
    btnFindClose->setAutoRaise(true);
    btnFindClose->setIcon(StandardIcon(*style(), QStyle::SP_TitleBarCloseButton));
    btnFindClose->setToolTip(tr("Close (Esc)"));
    btnFindClose->setAccessibleName(tr("Close"));

    auto* FindRow = new QHBoxLayout;
    FindRow->setSpacing(6);
    FindRow->addWidget(btnFindPrevious);
    FindRow->addWidget(btnFindNext);
    FindRow->addSpacing(6);
    FindRow->addWidget(chkMatchCase);
    FindRow->addWidget(chkWholeWords);
    FindRow->addStretch(1);
    FindRow->addWidget(btnFindClose);

    lblReplace = new QLabel(tr("Replace wi&th:"), this);
    lblReplace->setObjectName(QStringLiteral("lblReplace"));
    // Hidden until Replace is asked for, so no layout sizes it before then.
    lblReplace->resize(lblReplace->sizeHint());
    edtReplace = new QLineEdit(this);
    edtReplace->setObjectName(QStringLiteral("edtReplace"));
    edtReplace->setAccessibleName(tr("Replace with"));
    edtReplace->setMinimumWidth(FieldWidth);
    lblReplace->setBuddy(edtReplace);
    btnReplace = MakeButton(this, "btnReplace", tr("&Replace"));
    btnReplaceAll = MakeButton(this, "btnReplaceAll", tr("Replace A&ll"));
    panReplace = new QWidget(this);
    panReplace->setObjectName(QStringLiteral("panReplace"));
    auto* ReplaceRow = new QHBoxLayout(panReplace);
    ReplaceRow->setContentsMargins(0, 0, 0, 0);
    ReplaceRow->setSpacing(6);
    ReplaceRow->addWidget(btnReplace);
    ReplaceRow->addWidget(btnReplaceAll);
    // The message sits under the buttons, after Replace and Replace All when they show, so the
    // find row keeps its room and the bar does not change height when a message comes.
    auto* SecondRow = new QHBoxLayout;
    SecondRow->setSpacing(12);
    SecondRow->addWidget(panReplace);
    SecondRow->addWidget(lblFindStatus, 1);

    Grid->addWidget(lblFind, 0, 0);
    Grid->addWidget(edtFind, 0, 1);
    Grid->addLayout(FindRow, 0, 2);
    Grid->addWidget(lblReplace, 1, 0);
    Grid->addWidget(edtReplace, 1, 1);
    Grid->addLayout(SecondRow, 1, 2);
    Grid->setColumnStretch(1, 1);
    Grid->setColumnStretch(2, 2);

    connect(btnFindNext, &QPushButton::clicked, this, &THawFindBar::FindNext);
    connect(btnFindPrevious, &QPushButton::clicked, this, &THawFindBar::FindPrevious);
    connect(btnReplace, &QPushButton::clicked, this, &THawFindBar::Replace);
    connect(btnReplaceAll, &QPushButton::clicked, this, &THawFindBar::ReplaceAll);
    connect(btnFindClose, &QToolButton::clicked, this, &THawFindBar::Close);
    connect(edtFind, &QLineEdit::returnPressed, this, &THawFindBar::SearchFromField);
    connect(edtReplace, &QLineEdit::returnPressed, this, &THawFindBar::Replace);
    // What was said of the last search no longer holds once the question changes.
    connect(edtFind, &QLineEdit::textEdited, this, [this] { SetStatus(QString()); });
    connect(chkMatchCase, &QCheckBox::toggled, this, [this] { SetStatus(QString()); });
    connect(chkWholeWords, &QCheckBox::toggled, this, [this] { SetStatus(QString()); });
    auto* Escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    Escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(Escape, &QShortcut::activated, this, &THawFindBar::Close);
    edtFind->installEventFilter(this);
    edtReplace->installEventFilter(this);

    // Made after the window's other controls, these would come last in the Tab order; they go
    // where the bar stands, after the text above it. The two fields one after the other, as they
    // stand one above the other; the buttons follow.
    QWidget* Before = previousInFocusChain();
    while (Before != this && (Before->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        Before = Before->previousInFocusChain();
    if (Before != this && Before != window()) {
        QWidget* After = Before;
        for (QWidget* Control : std::initializer_list<QWidget*>{
                 edtFind, edtReplace, btnFindPrevious, btnFindNext, chkMatchCase, chkWholeWords,
                 btnFindClose, btnReplace, btnReplaceAll}) {
            setTabOrder(After, Control);
            After = Control;
        }
    } else {
        setTabOrder(edtFind, edtReplace);
    }

    lblReplace->hide();
    edtReplace->hide();
    panReplace->hide();
}

void THawFindBar::Open(bool Replace, const QString& Term) {
    if (edtFind == nullptr)
        Build();
    lblReplace->setVisible(Replace);
    edtReplace->setVisible(Replace);
    panReplace->setVisible(Replace);
    if (!Term.isEmpty() && Term != edtFind->text()) {
        edtFind->setText(Term);
        SetStatus(QString());
    }
    show();
    edtFind->setFocus(Qt::ShortcutFocusReason);
    edtFind->selectAll();
}

void THawFindBar::FocusField() {
    if (edtFind == nullptr)
        Build();
    edtFind->setFocus(Qt::OtherFocusReason);
}

QString THawFindBar::Term() const {
    return edtFind ? edtFind->text() : QString();
}

QString THawFindBar::Replacement() const {
    return edtReplace ? edtReplace->text() : QString();
}

bool THawFindBar::MatchCase() const {
    return chkMatchCase && chkMatchCase->isChecked();
}

bool THawFindBar::WholeWords() const {
    return chkWholeWords && chkWholeWords->isChecked();
}

void THawFindBar::SetStatus(const QString& Text) {
    if (lblFindStatus == nullptr) {
        if (Text.isEmpty())
            return;
        Build();
    }
    lblFindStatus->setToolTip(Text); // the label may be cut short in a narrow window
    lblFindStatus->Say(Text);
}

QString THawFindBar::Status() const {
    return lblFindStatus ? lblFindStatus->text() : QString();
}

bool THawFindBar::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::ShortcutOverride) {
        const auto& Key = *static_cast<QKeyEvent*>(Event);
        const QKeyCombination Pressed(Key.modifiers() & ~Qt::KeypadModifier,
                                      static_cast<Qt::Key>(Key.key()));
        for (const QKeySequence& Sequence : FWindowKeys)
            if (Sequence.count() == 1 && Sequence[0] == Pressed) {
                Event->ignore();
                return true;
            }
    }
    return QWidget::eventFilter(Watched, Event);
}

void THawFindBar::Close() {
    hide();
    emit Closed();
}

void THawFindBar::SearchFromField() {
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
        emit FindPrevious();
    else
        emit FindNext();
}

} // namespace haw
