// The phrase prompt used by Encrypt and Decrypt. The dialog checks nothing: empty phrases and
// mismatched confirmations are the caller's business.
#pragma once

#include "common/bytes.h"
#include "common/note_policy.h"
#include "common/wipe.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace haw {

enum class THawPhraseKind : std::uint8_t {
    pkEnter = 0,   // a new or opening phrase; "Scramble without a phrase" is offered, except
                   // to open a note (puOpenNote)
    pkConfirm = 1, // the same phrase again; the scramble box is hidden
};

// What the phrase is for. A new note's first prompt also rates the phrase as it is typed and
// offers a suggested one. A note being opened has a phrase already: its prompt offers no
// scramble box, which could only end in a wrong-phrase message. Every other prompt looks as it
// always did.
enum class THawPhraseUse : std::uint8_t {
    puOther = 0,
    puNewNote = 1,
    puOpenNote = 2,
};

class TfrmPassword : public QDialog {
    Q_OBJECT

public:
    static constexpr int MaxPhraseLength = static_cast<int>(MaxPhraseChars);

    explicit TfrmPassword(QWidget* Parent = nullptr);
    ~TfrmPassword() override;

    [[nodiscard]] THawPhraseKind Kind() const { return FKind; }
    void SetKind(THawPhraseKind Kind) { FKind = Kind; }
    [[nodiscard]] QString Prompt() const { return FPrompt; }
    void SetPrompt(const QString& Prompt) { FPrompt = Prompt; }
    [[nodiscard]] THawPhraseUse Use() const { return FUse; }
    void SetUse(THawPhraseUse Use) { FUse = Use; }

    // The phrase as typed, as UTF-8 bytes encoded straight from the edit box's own buffer, so
    // no further QString copy of it is made. The caller owns the result and wipes it.
    [[nodiscard]] Bytes GetPhrase() const;
    [[nodiscard]] bool GetNoPhrase() const;
    // Overwrites the edit box's text buffer in place with "0"s (every QString taken from the box
    // shares that buffer and reads "0"s too), then empties the box, which also drops its undo
    // history.
    void WipePhrase();

public slots:
    void FormShow();
    void chkShowClick();
    void chkNoPhraseClick();
    void btnSuggestClick();
    void edtPhraseChange();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    // Room for captions longer than the English ones.
    void FitCaptions();
    void ResetPhraseBox();
    [[nodiscard]] bool RatesPhrase() const;
    [[nodiscard]] bool OffersScramble() const;

    THawPhraseKind FKind = THawPhraseKind::pkEnter;
    THawPhraseUse FUse = THawPhraseUse::puOther;
    QString FPrompt;
    int FSuggestedWords = 0; // the words of a suggestion the user has not changed, else 0

    QLabel* lblPrompt = nullptr;
    QLineEdit* edtPhrase = nullptr;
    QCheckBox* chkShow = nullptr;
    QCheckBox* chkNoPhrase = nullptr;
    QLabel* lblWarn = nullptr;
    QLabel* lblStrength = nullptr; // in lblWarn's place, while that is hidden
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSuggest = nullptr;
};

// Asks for a phrase in a new modal dialog that is released before the call returns; the edit
// box is wiped whatever the result. Returns true when the dialog was closed with OK.
//
// Phrase receives the typed phrase as UTF-8 bytes (not a QString, so the phrase leaves Qt's
// strings at once); it is wiped and emptied first, stays empty unless the result is true, and
// is empty when NoPhrase is true. The caller wipes it (WipeBytes or TWipeGuard). NoPhrase is
// true only for OK with "Scramble without a phrase" ticked (pkEnter only, and never for
// puOpenNote). A non-empty Prompt replaces the default prompt. Use puNewNote rates the phrase and
// offers a suggestion (pkEnter).
[[nodiscard]] bool AskPhrase(THawPhraseKind Kind, Bytes& Phrase, bool& NoPhrase,
                             const QString& Prompt = QString(),
                             THawPhraseUse Use = THawPhraseUse::puOther);

} // namespace haw
