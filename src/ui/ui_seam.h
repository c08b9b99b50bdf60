// Every modal question the editor asks the user goes through these functions: message boxes,
// the open and save dialogs, the phrase prompt, and the font and colour dialogs. In a normal run
// they show the real dialogs. A test installs a TUiScript, which records each request and answers
// it from a queue at once, so a command's whole flow runs without timers or real dialogs.
//
// Rules for callers (the window's commands):
//   - Warnings of the commands use UiWarning (ShowError does), questions UiConfirm, and an
//     exception that escapes an event handler UiErrorBox.
//   - A file dialog's state that lasts for the run (the last chosen name) is the caller's: pass
//     it in FileName and keep what comes back.
//   - UiAskPhrase has the contract of AskPhrase (password_form.h): the phrase comes back as UTF-8
//     bytes that the caller wipes.
//
// Rules for tests:
//   - Construct a TUiScript before the command runs; it stays active until destroyed (scripts
//     nest, the newest one answers). Push answers in the order the command asks.
//   - Boxes with a single OK (UiWarning, UiErrorBox) need no answer; they are only recorded.
//   - Every other request takes the answer at the front of the queue when its kind matches.
//     Without a matching answer the request is recorded as unanswered and gets the refusing
//     answer (No, Cancel), so a test never blocks on a real dialog; check Unanswered().
//   - A test that drives the real dialogs makes a TUiRealDialogs for the while; one that answers
//     only the real question boxes, a TUiRealQuestions.
#pragma once

#include "common/bytes.h"
#include "ui/password_form.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace haw {

struct TFileDialogOptions {
    QString Title;           // "Open File"
    QStringList NameFilters; // "Hush-And-Write (*.haw)", ..., the first is selected at first
    QString DefaultSuffix;   // added to a name typed without one ("haw")
};

// The application's title, the caption of its message boxes. It is not Qt's application display
// name, which the window system would get appended to every dialog's caption.
[[nodiscard]] QString AppTitle();

// Modal warning box (warning icon, one OK) captioned with the application's title.
void UiWarning(QWidget* Parent, const QString& Text);
// The button Enter presses in a confirmation box. A question whose Yes throws text away beyond
// Undo has No, so a hurried Enter keeps the text.
enum class TUiDefaultAnswer : std::uint8_t {
    daYes,
    daNo,
};

// Modal confirmation box (question icon, Yes and No); true only for Yes. Escape answers No.
[[nodiscard]] bool UiConfirm(QWidget* Parent, const QString& Text, TUiDefaultAnswer Default);
// Modal error box (stop icon, one OK) with the given caption.
void UiErrorBox(QWidget* Parent, const QString& Caption, const QString& Text);

// Open dialog for an existing file; Save dialog that asks before overwriting. FileName is the
// starting name on entry and the chosen name on return; false (FileName unchanged) on cancel.
[[nodiscard]] bool UiOpenFileName(QWidget* Parent, const TFileDialogOptions& Options,
                                  QString& FileName);
[[nodiscard]] bool UiSaveFileName(QWidget* Parent, const TFileDialogOptions& Options,
                                  QString& FileName);

// The phrase prompt; same contract as AskPhrase.
[[nodiscard]] bool UiAskPhrase(THawPhraseKind Kind, Bytes& Phrase, bool& NoPhrase,
                               const QString& Prompt = QString(),
                               THawPhraseUse Use = THawPhraseUse::puOther);

// Font and colour dialogs: Initial is the starting choice; false (Chosen unchanged) on cancel.
// The font dialog offers sizes MinPointSize to MaxPointSize only, and no underline, strike-out
// or colour (THawFontDialog).
[[nodiscard]] bool UiChooseFont(QWidget* Parent, const QFont& Initial, QFont& Chosen,
                                int MinPointSize = 1, int MaxPointSize = 512);
[[nodiscard]] bool UiChooseColor(QWidget* Parent, const QColor& Initial, QColor& Chosen);

enum class TUiAsk : std::uint8_t {
    uaWarning,
    uaConfirm,
    uaError,
    uaOpenFile,
    uaSaveFile,
    uaPhrase,
    uaFont,
    uaColor,
};

// One recorded request.
struct TUiRequest {
    TUiAsk Kind = TUiAsk::uaWarning;
    QString Caption;                                     // uaError; the file dialog's title
    QString Text;                                        // message text, or the phrase prompt
    TFileDialogOptions FileOptions;                      // uaOpenFile, uaSaveFile
    QString FileName;                                    // file dialogs: the starting name
    THawPhraseKind PhraseKind = THawPhraseKind::pkEnter; // uaPhrase
    THawPhraseUse PhraseUse = THawPhraseUse::puOther;    // uaPhrase
    QFont Font;                                          // uaFont: the starting font
    int MinPointSize = 0;                                // uaFont: smallest size offered (pt)
    int MaxPointSize = 0;                                // uaFont: largest size offered (pt)
    QColor Color;                                        // uaColor: the starting colour
    bool Answered = true;                                // false: no matching answer was queued
};

// One scripted answer.
struct TUiAnswer {
    TUiAsk Kind = TUiAsk::uaConfirm;
    bool Accept = true;    // Yes / OK / a file, font or colour chosen; false: No / Cancel
    QString FileName;      // file dialogs
    std::string Phrase;    // uaPhrase, UTF-8
    bool NoPhrase = false; // uaPhrase: "Scramble without a phrase" ticked
    QFont Font;            // uaFont
    QColor Color;          // uaColor
};

class TUiScript {
public:
    TUiScript();
    ~TUiScript();
    TUiScript(const TUiScript&) = delete;
    TUiScript& operator=(const TUiScript&) = delete;

    void Push(TUiAnswer Answer);
    // Shorthands for Push.
    void Yes() { Push(Of(TUiAsk::uaConfirm, true)); }
    void No() { Push(Of(TUiAsk::uaConfirm, false)); }
    void OpenFile(const QString& Name);
    void SaveFile(const QString& Name);
    void Phrase(const std::string& Utf8);
    void Scramble();
    void Font(const QFont& F);
    void Color(const QColor& C);
    void Cancel(TUiAsk Kind) { Push(Of(Kind, false)); }
    [[nodiscard]] static TUiAnswer Of(TUiAsk Kind, bool Accept);

    [[nodiscard]] const std::vector<TUiRequest>& Requests() const { return FRequests; }
    // Requests of one kind, in order.
    [[nodiscard]] std::vector<TUiRequest> Requests(TUiAsk Kind) const;
    // Texts of the warnings shown, in order.
    [[nodiscard]] QStringList Warnings() const;
    [[nodiscard]] std::size_t Pending() const { return FAnswers.size(); }
    [[nodiscard]] int Unanswered() const;
    void Clear();
    // Called with each request as it is made, before it is answered, so a test can look at the
    // program's state at that moment (the busy pointer, the editor).
    void OnRequest(std::function<void(const TUiRequest&)> Observer) {
        FObserver = std::move(Observer);
    }

    // Used by the Ui functions: records Request and, unless the request needs no answer, takes
    // the matching answer. False when the script has no matching answer (refuse the request).
    bool Answer(TUiRequest Request, TUiAnswer& Result);
    [[nodiscard]] static TUiScript* Active() noexcept;

private:
    std::deque<TUiAnswer> FAnswers;
    std::vector<TUiRequest> FRequests;
    TUiScript* FOuter = nullptr;
    std::function<void(const TUiRequest&)> FObserver;
};

// While one lives, the real dialogs are shown even where a script is active: for the tests that
// drive the dialogs a person meets. A script made inside it answers again.
class TUiRealDialogs {
public:
    TUiRealDialogs();
    ~TUiRealDialogs();
    TUiRealDialogs(const TUiRealDialogs&) = delete;
    TUiRealDialogs& operator=(const TUiRealDialogs&) = delete;

private:
    TUiScript* FSuspended;
};

// While one lives, UiConfirm shows the real message box even where a script is active, for the
// tests that answer the box a person meets; every other request still goes to the script.
class TUiRealQuestions {
public:
    TUiRealQuestions();
    ~TUiRealQuestions();
    TUiRealQuestions(const TUiRealQuestions&) = delete;
    TUiRealQuestions& operator=(const TUiRealQuestions&) = delete;

private:
    bool FWas;
};

} // namespace haw
