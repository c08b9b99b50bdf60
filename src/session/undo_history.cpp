#include "session/undo_history.h"

#include "session/raw_text.h"

#include <algorithm>
#include <string>

namespace haw {

THawUndoHistory::~THawUndoHistory() {
    Reset();
}

void THawUndoHistory::Drop(std::vector<THawChange>& Changes) noexcept {
    for (THawChange& Change : Changes)
        WipeQString(Change.Removed);
    Changes.clear();
}

void THawUndoHistory::Drop(THistoryStep& Step) noexcept {
    Drop(Step.Changes);
    if (Step.Whole)
        WipeQString(*Step.Whole);
    Step.Whole.reset();
}

void THawUndoHistory::TakeBack(const std::vector<THawChange>& Changes, THawText& Text) {
    for (auto Change = Changes.rbegin(); Change != Changes.rend(); ++Change)
        Text.Replace(Change->Position, Change->Added, Change->Removed);
}

void THawUndoHistory::RecordChange(THawChange Change) {
    if (FBusy || (Change.Removed.isEmpty() && Change.Added == 0))
        return;
    // Typing and backspacing extend the edit before them, so a burst of keys stays one record.
    if (!FPending.empty()) {
        THawChange& Last = FPending.back();
        const qsizetype LastEnd = Last.Position + Last.Added;
        const qsizetype RemovedEnd = Change.Position + Change.Removed.size();
        if (Change.Removed.isEmpty() && Change.Position == LastEnd) {
            Last.Added += Change.Added;
            return;
        }
        if (Change.Added == 0 && RemovedEnd == LastEnd && Change.Position >= Last.Position) {
            // Only characters this record put in go out again.
            Last.Added -= Change.Removed.size();
            WipeQString(Change.Removed);
            if (Last.Added == 0 && Last.Removed.isEmpty()) {
                WipeQString(Last.Removed);
                FPending.pop_back();
            }
            return;
        }
        if (Change.Added == 0 && RemovedEnd == LastEnd && Change.Position < Last.Position) {
            // Back over everything this record put in and further into what was there before.
            QString Before = Change.Removed.left(Last.Position - Change.Position);
            Before += Last.Removed;
            WipeQString(Last.Removed);
            WipeQString(Change.Removed);
            Last = THawChange{Change.Position, std::move(Before), 0};
            return;
        }
        if (Change.Added == 0 && Change.Position == LastEnd) {
            // Forward deletion right after it: what went out followed Last's removed text.
            Last.Removed += Change.Removed;
            WipeQString(Change.Removed);
            return;
        }
    }
    FPending.push_back(std::move(Change));
}

bool THawUndoHistory::PushUndo(const THawText& Current) {
    if (FBusy || FPending.empty())
        return false;
    // Edits that add up to no change (a letter typed over itself, text pasted back where it was
    // cut) make no step: the span they touched is compared before and after.
    qsizetype Growth = 0;
    qsizetype Low = FPending.front().Position;
    qsizetype High = Low + FPending.front().Added;
    for (std::size_t I = 0; I < FPending.size(); ++I) {
        const THawChange& C = FPending[I];
        const qsizetype Delta = C.Added - C.Removed.size();
        Growth += Delta;
        if (I == 0)
            continue;
        const qsizetype End = C.Position + C.Removed.size();
        const auto Map = [&](qsizetype P, qsizetype Inside) {
            return P <= C.Position ? P : P >= End ? P + Delta : Inside;
        };
        Low = std::min(Map(Low, C.Position), C.Position);
        High = std::max(Map(High, C.Position + C.Added), C.Position + C.Added);
    }
    if (Growth == 0) {
        THawStringText Span(Current.Mid(Low, High - Low));
        QString After = Span.Text();
        std::vector<THawChange> Shifted;
        Shifted.reserve(FPending.size());
        for (const THawChange& C : FPending)
            Shifted.push_back({C.Position - Low, C.Removed, C.Added});
        TakeBack(Shifted, Span);
        const bool Same = Span.Text() == After;
        Drop(Shifted);
        WipeQString(Span.Text());
        WipeQString(After);
        if (Same) {
            Drop(FPending);
            return false;
        }
    }
    AddStep(THistoryStep{std::move(FPending), std::nullopt});
    FPending.clear();
    return true;
}

void THawUndoHistory::AddStep(THistoryStep Step) {
    FSteps.push_back(std::move(Step));
    // The oldest step goes, with whatever it holds wiped.
    while (FSteps.size() > static_cast<std::size_t>(UndoLimit)) {
        Drop(FSteps.front());
        FSteps.pop_front();
    }
}

bool THawUndoHistory::Undo(THawText& Text) {
    if (FSteps.empty())
        return false;
    THistoryStep Step = std::move(FSteps.back());
    FSteps.pop_back();
    // Whatever is still pending changed nothing (PushUndo came first), so it goes as well.
    Drop(FPending);
    {
        const TBusyScope Busy(*this);
        if (Step.Whole)
            Text.SetWhole(*Step.Whole);
        TakeBack(Step.Changes, Text);
    }
    Drop(Step);
    return true;
}

void THawUndoHistory::ClearHistory() noexcept {
    for (THistoryStep& Step : FSteps)
        Drop(Step);
    FSteps.clear();
}

void THawUndoHistory::Replacing(const THawText& Current, QString Whole) {
    if (FBusy) {
        WipeQString(Whole);
        return;
    }
    Q_ASSERT(Whole.size() == Current.Length());
    // Typing not yet recorded becomes its own step first, so one Undo gives back exactly the
    // text replaced and the next goes on from there.
    PushUndo(Current);
    AddStep(THistoryStep{{}, std::move(Whole)});
}

void THawUndoHistory::Settle() noexcept {
    Drop(FPending);
}

void THawUndoHistory::Lost() noexcept {
    ClearHistory();
    Drop(FPending);
}

QString THawUndoHistory::BaseText(const THawText& Current) const {
    THawStringText Text(Current.Whole());
    TakeBack(FPending, Text);
    return std::move(Text.Text());
}

QStringList THawUndoHistory::History(const THawText& Current) const {
    QStringList Texts;
    THawStringText Text(BaseText(Current));
    for (auto Step = FSteps.rbegin(); Step != FSteps.rend(); ++Step) {
        if (Step->Whole)
            Text.SetWhole(*Step->Whole);
        TakeBack(Step->Changes, Text);
        Texts.push_front(Text.Text());
    }
    return Texts;
}

void THawUndoHistory::Reset() noexcept {
    ClearHistory();
    Drop(FPending);
    FBusy = false;
}

} // namespace haw
