// The editor's undo history apart from its widgets: the steps, the edits since the text last
// settled, and the busy flag that keeps whole-text replacements out of the history. QtCore only,
// so its rules are tested without a window; THawDocument (ui/document.h) holds one for the
// editor's text.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace haw {

// One edit of the editor's text: at Position, Removed was taken out and Added characters went in.
// Positions count UTF-16 units of the editor's raw text.
struct THawChange {
    qsizetype Position = 0;
    QString Removed;
    qsizetype Added = 0;
};

// The text the history reads and edits: the editor's document, or a plain string in tests.
class THawText {
public:
    virtual ~THawText() = default;
    [[nodiscard]] virtual qsizetype Length() const = 0;
    [[nodiscard]] virtual QString Mid(qsizetype From, qsizetype Count) const = 0;
    [[nodiscard]] virtual QString Whole() const { return Mid(0, Length()); }
    virtual void Replace(qsizetype From, qsizetype Count, const QString& Text) = 0;
    virtual void SetWhole(const QString& Text) = 0;
};

// A THawText held in a string.
class THawStringText : public THawText {
public:
    explicit THawStringText(QString Text = QString()) : FText(std::move(Text)) {}
    [[nodiscard]] qsizetype Length() const override { return FText.size(); }
    [[nodiscard]] QString Mid(qsizetype From, qsizetype Count) const override {
        return FText.mid(From, Count);
    }
    void Replace(qsizetype From, qsizetype Count, const QString& Text) override {
        FText.replace(From, Count, Text);
    }
    void SetWhole(const QString& Text) override { FText = Text; }
    [[nodiscard]] const QString& Text() const noexcept { return FText; }
    QString& Text() noexcept { return FText; }

private:
    QString FText;
};

class THawUndoHistory {
public:
    static constexpr int UndoLimit = 32;

    THawUndoHistory() = default;
    ~THawUndoHistory();
    THawUndoHistory(const THawUndoHistory&) = delete;
    THawUndoHistory& operator=(const THawUndoHistory&) = delete;

    // --- Undo history ---
    //
    // A step keeps what the edits of one pause changed, not the texts around them, so its size
    // follows the edits. Undo takes them back in the editor's text, which then equals the text
    // the step was recorded from. A whole replacement (Encrypt, Decrypt) is a step of its own
    // that keeps the whole text it replaced.

    // An edit not yet recorded. Ignored while busy.
    void RecordChange(THawChange Change);
    // The edits since the text last settled become a step when they changed the text (Current
    // is the editor's text); the oldest step goes beyond UndoLimit. Nothing happens while busy.
    // True when a step was made.
    bool PushUndo(const THawText& Current);
    [[nodiscard]] bool CanUndo() const noexcept { return !FSteps.empty(); }
    // Takes the latest step back in Text, busy while it edits. False when there is none.
    bool Undo(THawText& Text);
    void ClearHistory() noexcept;
    // Before Current is replaced as a whole: edits still pending become a step, then Current
    // itself is the latest step. Nothing happens while busy. Whole, where given, is Current's
    // whole text as the caller has already read it.
    void Replacing(const THawText& Current) { Replacing(Current, Current.Whole()); }
    void Replacing(const THawText& Current, QString Whole);
    // After a whole replacement: nothing is pending.
    void Settle() noexcept;
    // An edit whose removed text was not seen: the history can no longer be taken back exactly,
    // so it is dropped and the text as it is now is settled.
    void Lost() noexcept;
    [[nodiscard]] bool Pending() const noexcept { return !FPending.empty(); }
    [[nodiscard]] int StepCount() const noexcept { return static_cast<int>(FSteps.size()); }
    // The texts Undo would give, the oldest first, and the text last settled. Each rebuilds the
    // texts from Current, so they are for checks, not for every keystroke.
    [[nodiscard]] QStringList History(const THawText& Current) const;
    [[nodiscard]] QString BaseText(const THawText& Current) const;
    // Forgets the history and the edits not yet recorded.
    void Reset() noexcept;

    // --- Busy: a whole-text replacement under way ---

    [[nodiscard]] bool Busy() const noexcept { return FBusy; }
    class TBusyScope {
    public:
        explicit TBusyScope(THawUndoHistory& Owner) : FHistory(Owner) { FHistory.FBusy = true; }
        ~TBusyScope() { FHistory.FBusy = false; }
        TBusyScope(const TBusyScope&) = delete;
        TBusyScope& operator=(const TBusyScope&) = delete;

    private:
        THawUndoHistory& FHistory;
    };

private:
    struct THistoryStep {
        std::vector<THawChange> Changes; // in the order they were made
        std::optional<QString> Whole;    // the text the changes are taken back in
    };
    static void Drop(THistoryStep& Step) noexcept;
    static void Drop(std::vector<THawChange>& Changes) noexcept;
    // Takes Changes back in Text, the latest first.
    static void TakeBack(const std::vector<THawChange>& Changes, THawText& Text);
    // Step becomes the latest; the history keeps UndoLimit steps.
    void AddStep(THistoryStep Step);

    std::deque<THistoryStep> FSteps;
    std::vector<THawChange> FPending;
    bool FBusy = false;
};

} // namespace haw
