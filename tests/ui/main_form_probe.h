// Test access to TfrmMain's private state and operations, plus a fixture that builds the window
// on a settings file in a temporary folder.
#pragma once

#include "support/files.h"
#include "ui/document.h"
#include "ui/main_form.h"
#include "ui/note_edit.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace haw {

// The window's widgets and its document are found by their object names, as anyone scripting
// the window finds them; the friend access is for the window's own state and operations, which
// have no object of their own.
struct TfrmMainProbe {
    static THawSettingsData& Data(TfrmMain& F) { return F.FData; }
    static const std::vector<std::string>& CipherIds(const TfrmMain& F) { return F.FCipherIds; }
    static const auto& IconButtons(const TfrmMain& F) { return F.FIcons.Buttons(); }
    static const auto& IconNormal(const TfrmMain& F) { return F.FIcons.Images(); }
    static void ShowError(TfrmMain& F, const QString& M) { F.ShowError(M); }
    static std::string SelectedCipher(const TfrmMain& F) { return F.SelectedCipher(); }
    static void FillCipherList(TfrmMain& F) { F.FillCipherList(); }
    static void SaveSettings(TfrmMain& F) { F.SaveSettings(); }
    static void ApplyAppearance(TfrmMain& F) { F.ApplyAppearance(); }
    static QImage LoadIconBitmap(const TfrmMain& F, const QString& Name, int Size) {
        return THawToolbarIcons::Render(Name, Size, F.palette().color(QPalette::Button));
    }
    static void UpdateStatus(TfrmMain& F) { F.UpdateStatus(); }

    // The text, its history and session. Load starts from a text as Open does; Replace replaces
    // it as Encrypt and Decrypt do, so one Undo gives back the text before.
    static THawDocument& Document(TfrmMain& F) { return Child<THawDocument>(F, "Document"); }
    static QTimer& UndoTimer(TfrmMain& F) { return Child<QTimer>(F, "UndoTimer"); }
    static THawNoteEdit& Editor(TfrmMain& F) { return Child<THawNoteEdit>(F, "txtNote"); }
    static QComboBox& Picker(TfrmMain& F) { return Child<QComboBox>(F, "cbCipher"); }
    static QLabel* BytesPanel(TfrmMain& F) { return F.findChild<QLabel*>("FBytesPanel"); }
    static QLabel* TypePanel(TfrmMain& F) { return F.findChild<QLabel*>("FTypePanel"); }

private:
    template <class TObject> static TObject& Child(TfrmMain& F, const char* Name) {
        auto* Found = F.findChild<TObject*>(QString::fromLatin1(Name));
        if (Found == nullptr)
            throw std::logic_error(std::string("the window has no ") + Name);
        return *Found;
    }
};

namespace test {

using Probe = TfrmMainProbe;

// Runs the window's menu action named Action, as a click on it would.
inline void Trigger(TfrmMain& F, const char* Action) {
    QAction* Item = F.findChild<QAction*>(Action);
    ASSERT_NE(Item, nullptr) << Action;
    Item->trigger();
}

// Selects the editor's characters From to To, the caret at To.
inline void Select(TfrmMain& F, int From, int To) {
    QTextCursor Cursor = Probe::Editor(F).textCursor();
    Cursor.setPosition(From);
    Cursor.setPosition(To, QTextCursor::KeepAnchor);
    Probe::Editor(F).setTextCursor(Cursor);
}

// Builds TfrmMain on <temp>/HushAndWrite.ini; every modal request goes to Script.
class TMainFormTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }
    void TearDown() override {
        if (FForm)
            FForm->close();
        FForm.reset();
    }

    [[nodiscard]] std::string IniPath() const {
        return QDir(FFolder.path()).filePath(QStringLiteral("HushAndWrite.ini")).toStdString();
    }
    void WriteIni(const std::string& Text) const {
        std::ofstream(IniPath(), std::ios::binary) << Text;
    }
    // The file's bytes; empty when there is none.
    [[nodiscard]] std::string IniText() const { return ReadWholeFile(IniPath()); }
    [[nodiscard]] bool IniExists() const {
        return QFile::exists(QString::fromStdString(IniPath()));
    }
    [[nodiscard]] THawSettingsData StoredSettings() const { return THawSettings(IniPath()).Load(); }

    TfrmMain& MakeForm() {
        FForm = std::make_unique<TfrmMain>(IniPath());
        return *FForm;
    }
    // Shown, active and with the keyboard focus in the editor, as a user meets it.
    TfrmMain& MakeActiveForm() {
        TfrmMain& F = MakeForm();
        F.show();
        QApplication::setActiveWindow(&F);
        Probe::Editor(F).setFocus();
        QApplication::processEvents();
        return F;
    }
    TfrmMain& Form() { return *FForm; }

    QTemporaryDir FFolder;
    TUiScript Script;
    std::unique_ptr<TfrmMain> FForm;
};

} // namespace test
} // namespace haw
