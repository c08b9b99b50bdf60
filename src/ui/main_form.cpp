#include "ui/main_form.h"

#include "common/ascii.h"
#include "common/note_policy.h"
#include "common/wipe.h"
#include "crypto/suites.h"
#include "notes/properties.h"
#include "session/messages.h"
#include "session/status_texts.h"
#include "ui/about_form.h"
#include "ui/app_application.h"
#include "ui/clipboard_guard.h"
#include "ui/dialog_support.h"
#include "ui/document.h"
#include "ui/find_bar.h"
#include "ui/find_controller.h"
#include "ui/help_form.h"
#include "ui/note_edit.h"
#include "ui/properties_form.h"
#include "ui/screen_lock.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace haw {

namespace {

// Lengths are Qt's logical pixels, which Qt already scales by the screen's resolution.
constexpr int ToolbarHeight = 44;
constexpr int EditorInset = 6;
constexpr int StatusBarHeight = 26;
constexpr int BytesPanelWidth = 260;
constexpr int TypePanelWidth = 180;
constexpr int CipherPickerWidth = 200;

// A button's hint names its menu item's keys as the menus show them ("Strg+N" in German).
QString WithKeys(const QString& Hint, const QAction* Item) {
    return Hint.arg(Item->shortcut().toString(QKeySequence::NativeText));
}

// Restores a widget's redrawing however the scope is left.
class TUpdatesSuspended {
public:
    explicit TUpdatesSuspended(QWidget* Widget) : FWidget(Widget) {
        FWidget->setUpdatesEnabled(false);
    }
    ~TUpdatesSuspended() { FWidget->setUpdatesEnabled(true); }
    TUpdatesSuspended(const TUpdatesSuspended&) = delete;
    TUpdatesSuspended& operator=(const TUpdatesSuspended&) = delete;

private:
    QWidget* FWidget;
};

} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TfrmMain(std::string(), Parent) {}

TfrmMain::TfrmMain(std::string SettingsPath, QWidget* Parent)
    : QMainWindow(Parent), FSettingsPath(std::move(SettingsPath)) {
    // A failure while the controls are built reaches the program's top-level guard; one in
    // FormCreate is reported like any event handler's, and the window lives on as far as built.
    CreateControls();
    try {
        FormCreate();
    } catch (const std::exception& E) {
        ReportException(E);
    } catch (...) {
        ReportUnknownException();
    }
}

// FormDestroy: releases the rendered icons, the history and the settings object; writes nothing.
TfrmMain::~TfrmMain() {
    if (txtNote) {
        txtNote->disconnect(this);
        txtNote->document()->disconnect(this);
        txtNote->SetClipboardGuard(nullptr);
    }
    // Leaving: copied text goes now when the option is on.
    delete FClipboardGuard;
    FClipboardGuard = nullptr;
    delete FScreenLock;
    FScreenLock = nullptr;
    FNoteKey.Wipe();
    FIcons.Release();
    if (FDocument)
        FDocument->Reset();
    FSettings.reset();
}

void TfrmMain::CreateControls() {
    setObjectName(QStringLiteral("frmMain"));
    setFont(UiFont(9));

    auto* Central = new QWidget(this);
    auto* Column = new QVBoxLayout(Central);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);

    panToolbar = new THawToolbar(Central);
    panToolbar->setObjectName(QStringLiteral("panToolbar"));
    panToolbar->setFixedHeight(ToolbarHeight);
    panToolbar->setAccessibleName(tr("Toolbar"));
    Column->addWidget(panToolbar);

    auto* EditorArea = new QWidget(Central);
    EditorArea->setObjectName(QStringLiteral("panEditor"));
    auto* EditorBox = new QVBoxLayout(EditorArea);
    EditorBox->setContentsMargins(EditorInset, EditorInset, EditorInset, EditorInset);
    txtNote = new THawNoteEdit(EditorArea);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    FDocument = new THawDocument(*txtNote, this);
    txtNote->SetChanges(&FDocument->Changes());
    txtNote->setAccessibleName(tr("Text"));
    txtNote->setFrameShape(QFrame::NoFrame);
    txtNote->setUndoRedoEnabled(false); // Undo is the window's own history
    txtNote->setTabChangesFocus(false);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont DesignFont(QStringLiteral("Consolas"), 12);
    DesignFont.setStyleHint(QFont::Monospace);
    txtNote->setFont(DesignFont);
    EditorBox->addWidget(txtNote);
    Column->addWidget(EditorArea, 1);
    // Under the editor rather than in a dialog: it covers none of the text and keeps no second
    // window to place or lose behind this one.
    FFindBar = new THawFindBar(Central);
    Column->addWidget(FFindBar);
    setCentralWidget(Central);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(StatusBarHeight);
    StatusBar->setSizeGripEnabled(true);
    setStatusBar(StatusBar);

    UndoTimer = new QTimer(this);
    UndoTimer->setObjectName(QStringLiteral("UndoTimer"));
    UndoTimer->setSingleShot(true);

    FClipboardGuard = new THawClipboardGuard(this);
    txtNote->SetClipboardGuard(FClipboardGuard);
    setAcceptDrops(true);
    FScreenLock = new THawScreenLock(this);
    connect(FScreenLock, &THawScreenLock::Locked, this, &TfrmMain::ScreenLocked);

    CreateMenus();
    CreateToolbar();

    connect(txtNote, &QPlainTextEdit::textChanged, this, &TfrmMain::txtNoteChange);
    connect(txtNote, &THawNoteEdit::KeyUp, this, &TfrmMain::txtNoteKeyUp);
    connect(txtNote, &THawNoteEdit::MouseUp, this, &TfrmMain::txtNoteMouseUp);
    // A selection changed from the editor's context menu or while dragging shows at once too.
    connect(txtNote, &QPlainTextEdit::selectionChanged, this, [this] {
        if (!FDocument->Busy() && !FStatusHeld)
            UpdateStatus();
    });
    connect(UndoTimer, &QTimer::timeout, this, &TfrmMain::UndoTimerTimer);
    connect(FDocument, &THawDocument::Replaced, this, &TfrmMain::UpdateStatus);
    // Queued: the drag's source waits until the drop returns, and Open may ask a question first.
    connect(txtNote, &THawNoteEdit::FileDropped, this, &TfrmMain::OpenDroppedFile,
            Qt::QueuedConnection);
    FFind = new THawFindController(*FFindBar, *txtNote, *FDocument, *UndoTimer, this);
    connect(FFind, &THawFindController::StatusDue, this, &TfrmMain::UpdateStatus);
    connect(FFindBar, &THawFindBar::Closed, this,
            [this] { txtNote->setFocus(Qt::OtherFocusReason); });
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            [this] { CycleFocus(true); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this), &QShortcut::activated, this,
            [this] { CycleFocus(false); });
}

void TfrmMain::keyPressEvent(QKeyEvent* Event) {
    if (const int Step = FocusStep(*Event); Step != 0) {
        focusNextPrevChild(Step > 0);
        Event->accept();
        return;
    }
    QMainWindow::keyPressEvent(Event);
}

bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event) {
    // The closed picker takes every key that has a character for its search by first letters,
    // Ctrl+Tab and Escape among them; they leave it here as they leave the text and the find bar.
    // While its list is open the keys go to the list, and Escape closes that.
    if (Watched == cbCipher && Event->type() == QEvent::KeyPress) {
        const auto& Key = *static_cast<QKeyEvent*>(Event);
        if (const int Step = FocusStep(Key); Step != 0) {
            focusNextPrevChild(Step > 0);
            return true;
        }
        if (Key.key() == Qt::Key_Escape && Key.modifiers() == Qt::NoModifier) {
            FocusText();
            return true;
        }
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TfrmMain::FocusText() {
    if (txtNote && isVisible())
        txtNote->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::CycleFocus(bool Forward) {
    std::vector<QWidget*> Regions{txtNote};
    if (FFindBar->isVisible())
        Regions.push_back(FFindBar);
    Regions.push_back(cbCipher);
    const QWidget* Focus = QApplication::focusWidget();
    std::size_t At = Regions.size(); // outside every region: the editor comes next
    for (std::size_t I = 0; I < Regions.size(); ++I)
        if (Focus && (Focus == Regions[I] || Regions[I]->isAncestorOf(Focus)))
            At = I;
    std::size_t Next = 0;
    if (At < Regions.size())
        Next = Forward ? (At + 1) % Regions.size() : (At + Regions.size() - 1) % Regions.size();
    if (Regions[Next] == FFindBar)
        FFindBar->FocusField();
    else
        Regions[Next]->setFocus(Qt::OtherFocusReason);
}

QAction* TfrmMain::AddItem(QMenu* Menu, const char* Name, const QString& Caption,
                           const QKeySequence& Shortcut, void (TfrmMain::*Handler)()) {
    QAction* Item = Menu->addAction(Caption);
    Item->setObjectName(QString::fromLatin1(Name));
    if (!Shortcut.isEmpty())
        Item->setShortcut(Shortcut);
    connect(Item, &QAction::triggered, this, Handler);
    // Afterwards the keys go to the text again, not to a menu bar left in keyboard mode; Find
    // and its kin place the focus themselves.
    static const QStringList Placing{QStringLiteral("mnuFind"), QStringLiteral("mnuReplace"),
                                     QStringLiteral("mnuFindNext"),
                                     QStringLiteral("mnuFindPrevious"), QStringLiteral("mnuExit")};
    if (!Placing.contains(Item->objectName()))
        connect(Item, &QAction::triggered, this, &TfrmMain::FocusText);
    // Also held by the window, so its shortcut works wherever the focus is in it.
    addAction(Item);
    return Item;
}

void TfrmMain::CreateMenus() {
    QMenuBar* Bar = menuBar();
    Bar->setObjectName(QStringLiteral("MainMenu"));
    const auto Separator = [](QMenu* Menu, const char* Name) {
        Menu->addSeparator()->setObjectName(QString::fromLatin1(Name));
    };
    const QKeySequence None;

    mnuAction = Bar->addMenu(tr("&Action"));
    mnuAction->setObjectName(QStringLiteral("mnuAction"));
    mnuNew = AddItem(mnuAction, "mnuNew", tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
                     &TfrmMain::mnuNewClick);
    mnuOpen = AddItem(mnuAction, "mnuOpen", tr("&Open File..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                      &TfrmMain::mnuOpenClick);
    mnuSaveAs = AddItem(mnuAction, "mnuSaveAs", tr("&Save File As..."),
                        QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmMain::mnuSaveAsClick);
    Separator(mnuAction, "mnuSepA1");
    mnuEncrypt = AddItem(mnuAction, "mnuEncrypt", tr("&Encrypt"),
                         QKeySequence(Qt::CTRL | Qt::Key_E), &TfrmMain::mnuEncryptClick);
    mnuDecrypt = AddItem(mnuAction, "mnuDecrypt", tr("&Decrypt"),
                         QKeySequence(Qt::CTRL | Qt::Key_D), &TfrmMain::mnuDecryptClick);
    Separator(mnuAction, "mnuSepA2");
    mnuProperties = AddItem(mnuAction, "mnuProperties", tr("Text &Properties..."),
                            QKeySequence(Qt::CTRL | Qt::Key_T), &TfrmMain::mnuPropertiesClick);
    Separator(mnuAction, "mnuSepA3");
    mnuExit = AddItem(mnuAction, "mnuExit", tr("E&xit"), None, &TfrmMain::mnuExitClick);

    mnuEdit = Bar->addMenu(tr("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuUndo = AddItem(mnuEdit, "mnuUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                      &TfrmMain::mnuUndoClick);
    Separator(mnuEdit, "mnuSepE1");
    mnuCut = AddItem(mnuEdit, "mnuCut", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X),
                     &TfrmMain::mnuCutClick);
    mnuCopy = AddItem(mnuEdit, "mnuCopy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                      &TfrmMain::mnuCopyClick);
    mnuPaste = AddItem(mnuEdit, "mnuPaste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                       &TfrmMain::mnuPasteClick);
    mnuDelete = AddItem(mnuEdit, "mnuDelete", tr("&Delete"),
                        QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrmMain::mnuDeleteClick);
    mnuSelectAll =
        AddItem(mnuEdit, "mnuSelectAll", tr("Se&lect All"), None, &TfrmMain::mnuSelectAllClick);
    Separator(mnuEdit, "mnuSepE2");
    mnuFind = AddItem(mnuEdit, "mnuFind", tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F),
                      &TfrmMain::mnuFindClick);
    mnuFindNext = AddItem(mnuEdit, "mnuFindNext", tr("Find &Next"), QKeySequence(Qt::Key_F3),
                          &TfrmMain::mnuFindNextClick);
    mnuFindPrevious =
        AddItem(mnuEdit, "mnuFindPrevious", tr("Find Pre&vious"),
                QKeySequence(Qt::SHIFT | Qt::Key_F3), &TfrmMain::mnuFindPreviousClick);
    mnuReplace = AddItem(mnuEdit, "mnuReplace", tr("&Replace..."),
                         QKeySequence(Qt::CTRL | Qt::Key_H), &TfrmMain::mnuReplaceClick);

    mnuOptions = Bar->addMenu(tr("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuFont = AddItem(mnuOptions, "mnuFont", tr("&Font..."), None, &TfrmMain::mnuFontClick);
    mnuTextColor = AddItem(mnuOptions, "mnuTextColor", tr("&Text Color..."), None,
                           &TfrmMain::mnuTextColorClick);
    mnuBackColor = AddItem(mnuOptions, "mnuBackColor", tr("&Background Color..."), None,
                           &TfrmMain::mnuBackColorClick);
    Separator(mnuOptions, "mnuSepO1");
    mnuWordWrap =
        AddItem(mnuOptions, "mnuWordWrap", tr("Word Wrap"), None, &TfrmMain::mnuWordWrapClick);
    mnuWordWrap->setCheckable(true);
    Separator(mnuOptions, "mnuSepO2");
    mnuClearClipboard =
        AddItem(mnuOptions, "mnuClearClipboard", tr("&Clear Copied Text After 30 Seconds"), None,
                &TfrmMain::mnuClearClipboardClick);
    mnuClearClipboard->setCheckable(true);
    mnuSealOnLock = AddItem(mnuOptions, "mnuSealOnLock", tr("&Seal When the Screen Locks"), None,
                            &TfrmMain::mnuSealOnLockClick);
    mnuSealOnLock->setCheckable(true);

    mnuHelp = Bar->addMenu(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuContents = AddItem(mnuHelp, "mnuContents", tr("&Contents"), QKeySequence(Qt::Key_F1),
                          &TfrmMain::mnuContentsClick);
    Separator(mnuHelp, "mnuSepH1");
    mnuAbout = AddItem(mnuHelp, "mnuAbout", tr("&About..."), None, &TfrmMain::mnuAboutClick);

    // Menu shortcuts win over the editor's own handling of the same keys.
    QList<QKeySequence> Keys;
    for (const QAction* Item : actions())
        if (!Item->shortcut().isEmpty())
            Keys.push_back(Item->shortcut());
    txtNote->SetWindowKeys(Keys);
    FFindBar->SetWindowKeys({mnuFind->shortcut(), mnuReplace->shortcut(), mnuFindNext->shortcut(),
                             mnuFindPrevious->shortcut()});
}

THawSpeedButton* TfrmMain::AddButton(const char* Name, int Left, int Top, int Width, int Height,
                                     bool Flat, const QString& Caption, const QString& Hint,
                                     void (TfrmMain::*Handler)()) {
    auto* Button = new THawSpeedButton(panToolbar);
    Button->setObjectName(QString::fromLatin1(Name));
    Button->setGeometry(Left, Top, Width, Height);
    Button->SetFlat(Flat);
    Button->setText(Caption);
    Button->setToolTip(Hint);
    Button->setAccessibleName(Hint);
    connect(Button, &QAbstractButton::clicked, this, Handler);
    connect(Button, &QAbstractButton::clicked, this, &TfrmMain::FocusText);
    return Button;
}

QFrame* TfrmMain::AddSeparator(const char* Name, int Left) {
    auto* Line = new THawToolbarSeparator(panToolbar);
    Line->setObjectName(QString::fromLatin1(Name));
    Line->setGeometry(Left, 10, 1, 24);
    Line->setFrameShape(QFrame::NoFrame);
    Line->setBackgroundRole(QPalette::Dark); // the button-shadow colour
    Line->setAutoFillBackground(true);
    return Line;
}

void TfrmMain::CreateToolbar() {
    btnNew = AddButton("btnNew", 8, 8, 28, 28, true, QString(), WithKeys(tr("New (%1)"), mnuNew),
                       &TfrmMain::mnuNewClick);
    btnOpen = AddButton("btnOpen", 40, 8, 28, 28, true, QString(),
                        WithKeys(tr("Open file (%1)"), mnuOpen), &TfrmMain::mnuOpenClick);
    btnSave = AddButton("btnSave", 72, 8, 28, 28, true, QString(),
                        WithKeys(tr("Save file as (%1)"), mnuSaveAs), &TfrmMain::mnuSaveAsClick);
    sep1 = AddSeparator("sep1", 108);
    btnCut = AddButton("btnCut", 116, 8, 28, 28, true, QString(), WithKeys(tr("Cut (%1)"), mnuCut),
                       &TfrmMain::mnuCutClick);
    btnCopy = AddButton("btnCopy", 148, 8, 28, 28, true, QString(),
                        WithKeys(tr("Copy (%1)"), mnuCopy), &TfrmMain::mnuCopyClick);
    btnPaste = AddButton("btnPaste", 180, 8, 28, 28, true, QString(),
                         WithKeys(tr("Paste (%1)"), mnuPaste), &TfrmMain::mnuPasteClick);
    btnSelectAll = AddButton("btnSelectAll", 212, 8, 28, 28, true, tr("All"), tr("Select all"),
                             &TfrmMain::mnuSelectAllClick);
    btnDelete =
        AddButton("btnDelete", 244, 8, 28, 28, true, QString(),
                  WithKeys(tr("Delete selection (%1)"), mnuDelete), &TfrmMain::mnuDeleteClick);
    btnUndo = AddButton("btnUndo", 276, 8, 28, 28, true, QString(),
                        WithKeys(tr("Undo (%1)"), mnuUndo), &TfrmMain::mnuUndoClick);
    sep2 = AddSeparator("sep2", 312);
    btnEncrypt = AddButton("btnEncrypt", 320, 6, 84, 32, false, tr("Encrypt"),
                           WithKeys(tr("Encrypt (%1)"), mnuEncrypt), &TfrmMain::mnuEncryptClick);
    btnDecrypt = AddButton("btnDecrypt", 408, 6, 84, 32, false, tr("Decrypt"),
                           WithKeys(tr("Decrypt (%1)"), mnuDecrypt), &TfrmMain::mnuDecryptClick);
    sep3 = AddSeparator("sep3", 500);

    cbCipher = new QComboBox(panToolbar);
    cbCipher->setObjectName(QStringLiteral("cbCipher"));
    cbCipher->setEditable(false);
    cbCipher->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbCipher->setAccessibleName(tr("Cipher"));
    cbCipher->setGeometry(508, 10, CipherPickerWidth, cbCipher->sizeHint().height());
    // Only a user's pick runs the handler; selecting by program does not.
    connect(cbCipher, &QComboBox::activated, this, &TfrmMain::cbCipherChange);
    cbCipher->installEventFilter(this);
}

void TfrmMain::FormCreate() {
    // Preferences first: everything after reads them.
    FSettings = std::make_unique<THawSettings>(FSettingsPath.empty() ? THawSettings::DefaultPath()
                                                                     : FSettingsPath);
    FData = FSettings->Load();
    FDocument->Reset();
    // No application display name: on X11 Qt would add it to every dialog's caption.
    setWindowTitle(tr("Hush-And-Write"));
    // The status bar's last panel takes the rest, so the first two keep their widths.
    FBytesPanel = new QLabel(StatusBar);
    FBytesPanel->setObjectName(QStringLiteral("FBytesPanel"));
    // The designed widths, wider where a translation needs it.
    FBytesPanel->setMinimumWidth(BytesPanelWidth);
    FBytesPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    FBytesPanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StatusBar->addWidget(FBytesPanel);
    FTypePanel = new QLabel(StatusBar);
    FTypePanel->setObjectName(QStringLiteral("FTypePanel"));
    FTypePanel->setMinimumWidth(TypePanelWidth);
    FTypePanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    FTypePanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StatusBar->addWidget(FTypePanel);
    auto* Rest = new QLabel(StatusBar);
    FLockPanel = Rest;
    Rest->setObjectName(QStringLiteral("panStatusRest"));
    StatusBar->addWidget(Rest, 1);
    UndoTimer->setInterval(UndoPauseMs);
    // The stored size is taken as it is.
    setMinimumSize(MinWindowWidth, MinWindowHeight);
    resize(FData.WindowWidth, FData.WindowHeight);
    ApplyAppearance();
    FClipboardGuard->SetEnabled(FData.ClearCopiedText);
    mnuClearClipboard->setChecked(FData.ClearCopiedText);
    mnuSealOnLock->setChecked(FData.SealOnLock);
    FIcons.Load({btnNew, btnOpen, btnSave, btnCut, btnCopy, btnPaste, btnSelectAll, btnDelete,
                 btnUndo, btnEncrypt, btnDecrypt},
                *this);
    FillCipherList();
    FitToolbarButtons();
    UpdateStatus();
    txtNote->setFocus();
}

void TfrmMain::FitToolbarButtons() {
    // Buttons are placed for images of DesignIconSize and the English captions. A larger image
    // grows every button by as much each way, so each keeps the room it had around its image; a
    // longer caption widens its button further. What follows a wider button moves right, and the
    // strip and the window's least size grow as much.
    int Taller = 0;
    for (const THawSpeedButton* Button : FIcons.Buttons())
        if (Button && !Button->Glyph().isNull())
            Taller = std::max(Taller, Button->Glyph().deviceIndependentSize().toSize().height() -
                                          DesignIconSize);
    int Extra = 0;
    for (THawSpeedButton* Button :
         panToolbar->findChildren<THawSpeedButton*>(Qt::FindDirectChildrenOnly)) {
        const int Wider =
            Button->Glyph().isNull()
                ? 0
                : Button->Glyph().deviceIndependentSize().toSize().width() - DesignIconSize;
        const int Short = std::max(Wider, Button->ContentWidth() - Button->width());
        if (Short > 0) {
            GrowRight(*Button, Short);
            Extra += Short;
        }
    }
    if (Taller > 0) {
        panToolbar->setFixedHeight(ToolbarHeight + Taller);
        for (QWidget* Child : panToolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<THawSpeedButton*>(Child) || qobject_cast<THawToolbarSeparator*>(Child))
                Child->resize(Child->width(), Child->height() + Taller);
            else // the cipher picker keeps its height, in the middle of the strip
                Child->move(Child->x(), Child->y() + Taller / 2);
        }
    }
    setMinimumSize(MinWindowWidth + Extra, MinWindowHeight + Taller);
}

void TfrmMain::closeEvent(QCloseEvent* Event) {
    // FormCloseQuery: never asks and never refuses.
    SaveSettings();
    FNoteKey.Wipe();
    Event->accept();
}

void TfrmMain::ShowError(const QString& Message) {
    UiWarning(this, Message);
}

bool TfrmMain::Confirm(const QString& Question) {
    return UiConfirm(this, Question, TUiDefaultAnswer::daYes);
}

bool TfrmMain::ConfirmDiscard(const QString& Question) {
    return UiConfirm(this, Question, TUiDefaultAnswer::daNo);
}

std::string TfrmMain::SelectedCipher() const {
    const int Index = cbCipher ? cbCipher->currentIndex() : -1;
    if (Index >= 0 && static_cast<std::size_t>(Index) < FCipherIds.size())
        return FCipherIds[static_cast<std::size_t>(Index)];
    return std::string(DefaultCipher);
}

void TfrmMain::FillCipherList() {
    FCipherIds.clear();
    {
        const TUpdatesSuspended Suspended(cbCipher);
        const QSignalBlocker Blocker(cbCipher);
        cbCipher->clear();
        for (const std::string& Id : CipherIds()) {
            if (!IsCipherAvailable(Id))
                continue;
            cbCipher->addItem(Msg(CipherDisplayName(Id).c_str()));
            FCipherIds.push_back(Id);
        }
    }
    std::size_t Index = 0;
    for (std::size_t I = 0; I < FCipherIds.size(); ++I)
        if (AsciiSameText(FCipherIds[I], FData.Cipher)) {
            Index = I;
            break;
        }
    // The width is meant for the longest name in the designer's font; where the desktop's font
    // is wider, the picker grows rather than cut the name off.
    cbCipher->resize(std::max(CipherPickerWidth, cbCipher->sizeHint().width()), cbCipher->height());
    if (cbCipher->count() > 0) {
        const QSignalBlocker Blocker(cbCipher);
        cbCipher->setCurrentIndex(static_cast<int>(Index));
        FData.Cipher = FCipherIds[Index];
    }
    cbCipher->setToolTip(tr("Cipher used when encrypting.  Decrypting reads the cipher from the "
                            "note, so any of these opens any note."));
}

void TfrmMain::SaveSettings() {
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        FData.WindowWidth = width();
        FData.WindowHeight = height();
    }
    try {
        if (FSettings)
            FSettings->Save(FData);
    } catch (...) {
        // The user cannot act on it; the live preferences stay in effect.
    }
}

void TfrmMain::cbCipherChange(int) {
    if (cbCipher->currentIndex() < 0)
        return;
    FData.Cipher = SelectedCipher();
    SaveSettings();
}

// ---- The status bar panels and Undo: what the window shows of the document, and the pauses
// that make the history's steps

bool TfrmMain::TextIsNote() const {
    return FDocument->IsNote();
}

std::int64_t TfrmMain::TextByteCount() const {
    return FDocument->Bytes();
}

std::int64_t TfrmMain::SelectionByteCount() const {
    return FDocument->SelectionBytes();
}

void TfrmMain::UpdateStatus() {
    if (!FBytesPanel || !FTypePanel)
        return; // start-up failed before the panels were made
    const bool Selected = txtNote->textCursor().hasSelection();
    const auto Show = [](QLabel& Panel, const QString& Text) {
        // The blank that sets the text off the panel's edge is not read out. A label with a name
        // of its own tells of its change through setAccessibleName, so the name goes first.
        Panel.setAccessibleName(Text.trimmed());
        Panel.setText(Text);
    };
    Show(*FBytesPanel, BytesPanelText(TextByteCount(), Selected ? SelectionByteCount() : -1));
    Show(*FTypePanel, KindPanelText(FDocument->Kind()));
}

void TfrmMain::PushUndo() {
    FDocument->PushUndo();
}

void TfrmMain::ReplaceText(const QString& Value, QString Before) {
    FDocument->Replace(Value, std::move(Before));
}

void TfrmMain::txtNoteChange() {
    // What the last lock did is news only until the text changes.
    if (FLockPanel && !FLockPanel->text().isEmpty()) {
        FLockPanel->setAccessibleName(QString());
        FLockPanel->clear();
    }
    if (FDocument->Busy())
        return;
    UndoTimer->start(); // a running timer starts afresh
    UpdateStatus();
}

void TfrmMain::txtNoteKeyUp() {
    UpdateStatus();
}

void TfrmMain::txtNoteMouseUp() {
    UpdateStatus();
}

void TfrmMain::UndoTimerTimer() {
    UndoTimer->stop();
    PushUndo();
}

void TfrmMain::mnuUndoClick() {
    UndoTimer->stop();
    PushUndo();
    if (!FDocument->Undo())
        ShowError(tr("No action can be undone at this time."));
}

// ---- Find and Replace (ui/find_controller.h)

void TfrmMain::mnuFindClick() {
    FFind->Open(false);
}

void TfrmMain::mnuReplaceClick() {
    FFind->Open(true);
}

void TfrmMain::mnuFindNextClick() {
    FFind->FindAgain(false);
}

void TfrmMain::mnuFindPreviousClick() {
    FFind->FindAgain(true);
}

// ---- Text Properties

void TfrmMain::mnuPropertiesClick() {
    THawProperties Facts;
    {
        // The note reader needs the text as notes are written: UTF-8 with CR LF line breaks.
        std::string Text = FDocument->Utf8();
        const TWipeGuard Wipe(Text);
        Facts = GatherProperties(Text);
    }
    Facts.Size = TextByteCount();
    ShowProperties(this, Facts);
}

// ---- Help and About

void TfrmMain::mnuContentsClick() {
    ShowHelp(this);
}

void TfrmMain::mnuAboutClick() {
    ShowAbout(this);
}

} // namespace haw
