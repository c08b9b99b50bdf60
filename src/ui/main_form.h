// The editor window: menus, toolbar, cipher picker, the editor txtNote and the status bar, and the
// window's preferences. The text, its history and what the commands decide are the document's
// (ui/document.h; session/undo_history.h, command_rules.h); the window shows it and routes commands
// to it.
//
// The window's members live in four files: main_form.cpp (building the window, the status bar
// and Undo, Find's menu items, Text Properties, Help and About), main_form_files.cpp (file and
// clipboard commands, files dropped on the window), main_form_crypto.cpp (Encrypt, Decrypt, the
// lock) and main_form_appearance.cpp (ApplyAppearance and the Options menu). Concerns with state
// of their own are classes: the find bar and its searches (find_bar.h, find_controller.h), the
// toolbar's images (toolbar_icons.h), the clipboard option (clipboard_guard.h), the screen lock
// (screen_lock.h).
#pragma once

#include "notes/reseal.h"
#include "session/command_rules.h"
#include "session/undo_history.h"
#include "settings/settings.h"
#include "ui/toolbar_icons.h"

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QComboBox;
class QEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QWidget;

namespace haw {

class THawDocument;
class THawClipboardGuard;
class THawFindBar;
class THawFindController;
class THawScreenLock;
class THawNoteEdit;
class THawSpeedButton;
struct TfrmMainProbe;

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int IconButtonCount = THawToolbarIcons::ButtonCount;
    static constexpr int UndoLimit = THawUndoHistory::UndoLimit;
    static constexpr int UndoPauseMs = 800;
    static constexpr int DesignIconSize = THawToolbarIcons::DesignSize;

    // The settings file at THawSettings::DefaultPath (beside the executable for portable use,
    // else the user's configuration folder).
    explicit TfrmMain(QWidget* Parent = nullptr);
    // The settings file at SettingsPath (tests and the screenshot tool keep away from the real
    // one). An empty path means the default path.
    explicit TfrmMain(std::string SettingsPath, QWidget* Parent = nullptr);
    ~TfrmMain() override;

    // Opens the file named on the command line as Open does after its dialog: same reading
    // rules and messages, no question (the editor is still empty).
    void OpenFileAtStartup(const QString& Path);

public slots:
    // Action menu
    void mnuNewClick();
    void mnuOpenClick();
    void mnuSaveAsClick();
    void mnuEncryptClick();
    void mnuDecryptClick();
    void mnuPropertiesClick();
    void mnuExitClick();
    // Edit menu
    void mnuUndoClick();
    void mnuCutClick();
    void mnuCopyClick();
    void mnuPasteClick();
    void mnuDeleteClick();
    void mnuSelectAllClick();
    void mnuFindClick();
    void mnuFindNextClick();
    void mnuFindPreviousClick();
    void mnuReplaceClick();
    // Options menu
    void mnuFontClick();
    void mnuTextColorClick();
    void mnuBackColorClick();
    void mnuWordWrapClick();
    void mnuClearClipboardClick();
    void mnuSealOnLockClick();
    // Help menu
    void mnuContentsClick();
    void mnuAboutClick();

    void cbCipherChange(int Index);
    void txtNoteChange();
    void txtNoteKeyUp();
    void txtNoteMouseUp();
    void UndoTimerTimer();
    // The screen locked or the machine is going to sleep (ui/screen_lock.h).
    void ScreenLocked();

protected:
    void closeEvent(QCloseEvent* Event) override; // FormCloseQuery
    void changeEvent(QEvent* Event) override;
    // A file dropped anywhere on the window; the editor hands over its own drops.
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    // Ctrl+Tab and Ctrl+Shift+Tab that no control took (the find bar's): they move on as Tab
    // and Shift+Tab do, as from the text.
    void keyPressEvent(QKeyEvent* Event) override;
    // The cipher picker's keys for leaving it.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend struct TfrmMainProbe;

    void CreateControls();
    void CreateMenus();
    void CreateToolbar();
    QAction* AddItem(QMenu* Menu, const char* Name, const QString& Caption,
                     const QKeySequence& Shortcut, void (TfrmMain::*Handler)());
    THawSpeedButton* AddButton(const char* Name, int Left, int Top, int Width, int Height,
                               bool Flat, const QString& Caption, const QString& Hint,
                               void (TfrmMain::*Handler)());
    QFrame* AddSeparator(const char* Name, int Left);
    void FormCreate();
    // After a command or its dialogs: the keyboard goes to the text.
    void FocusText();
    // F6 and Shift+F6: the editor, the find bar when shown, the cipher picker, round again.
    void CycleFocus(bool Forward);

    // Window operations used by every command.
    void ShowError(const QString& Message);
    // Yes is the default answer: nothing is lost by going on.
    [[nodiscard]] bool Confirm(const QString& Question);
    // For a question whose Yes throws the text and its history away: No is the default answer.
    [[nodiscard]] bool ConfirmDiscard(const QString& Question);
    [[nodiscard]] bool Follow(const THawStep& Step);
    [[nodiscard]] std::string SelectedCipher() const;
    void FillCipherList();
    void FitToolbarButtons();
    void ApplyAppearance();
    void SaveSettings();

    // What the commands ask of the document (ui/document.h), under the window's names.
    [[nodiscard]] bool TextIsNote() const;
    [[nodiscard]] std::int64_t TextByteCount() const;
    [[nodiscard]] std::int64_t SelectionByteCount() const;
    void UpdateStatus();
    void PushUndo();
    // Value becomes the whole text; one Undo gives back Before, the raw text as it was
    // (THawDocument::Replace).
    void ReplaceText(const QString& Value, QString Before);

    // Open's reading step: the file's text replaces the editor's and the history, or a warning
    // leaves both as they were.
    void LoadFile(const QString& Path);
    // Open's question before anything replaces a text; true when there is nothing to lose.
    [[nodiscard]] bool MayReplaceText();
    // Open without its dialog, for a file dropped on the window.
    void OpenDroppedFile(const QString& Path);

    // Takes the answer Cancel from every dialog open over the window.
    void CancelOpenDialogs();
    // The text shown seals again with FNoteKey; false when there was nothing to seal.
    bool SealAtLock();

    std::string FSettingsPath;

    // Run-time state, in the order the window's description gives it.
    std::unique_ptr<THawSettings> FSettings;
    THawSettingsData FData;
    QLabel* FBytesPanel = nullptr;
    QLabel* FTypePanel = nullptr;
    std::vector<std::string> FCipherIds;
    THawToolbarIcons FIcons;

    // The text in txtNote, its history and session.
    THawDocument* FDocument = nullptr;
    // Set while a command changes the selection and updates the status itself afterwards.
    bool FStatusHeld = false;

    // The names last chosen in the open and save dialogs, offered again for the run.
    QString FOpenFileName;
    QString FSaveFileName;

    THawClipboardGuard* FClipboardGuard = nullptr;
    THawScreenLock* FScreenLock = nullptr;
    // The key of the note the text came from (Decrypt) or went into (Encrypt), kept while that
    // text is shown so a locked screen can seal it again; empty for any other text.
    THawNoteKey FNoteKey;
    // The status bar's last panel: what happened at the last lock.
    QLabel* FLockPanel = nullptr;

    // Controls.
    QWidget* panToolbar = nullptr;
    THawSpeedButton* btnNew = nullptr;
    THawSpeedButton* btnOpen = nullptr;
    THawSpeedButton* btnSave = nullptr;
    QFrame* sep1 = nullptr;
    THawSpeedButton* btnCut = nullptr;
    THawSpeedButton* btnCopy = nullptr;
    THawSpeedButton* btnPaste = nullptr;
    THawSpeedButton* btnSelectAll = nullptr;
    THawSpeedButton* btnDelete = nullptr;
    THawSpeedButton* btnUndo = nullptr;
    QFrame* sep2 = nullptr;
    THawSpeedButton* btnEncrypt = nullptr;
    THawSpeedButton* btnDecrypt = nullptr;
    QFrame* sep3 = nullptr;
    QComboBox* cbCipher = nullptr;
    THawNoteEdit* txtNote = nullptr;
    QStatusBar* StatusBar = nullptr;
    QTimer* UndoTimer = nullptr;
    THawFindBar* FFindBar = nullptr;
    THawFindController* FFind = nullptr;

    QMenu* mnuAction = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuEncrypt = nullptr;
    QAction* mnuDecrypt = nullptr;
    QAction* mnuProperties = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuFindNext = nullptr;
    QAction* mnuFindPrevious = nullptr;
    QAction* mnuReplace = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuFont = nullptr;
    QAction* mnuTextColor = nullptr;
    QAction* mnuBackColor = nullptr;
    QAction* mnuWordWrap = nullptr;
    QAction* mnuClearClipboard = nullptr;
    QAction* mnuSealOnLock = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuAbout = nullptr;
};

} // namespace haw
