// A text edited as the editor edits it, for the tests of its session.
#pragma once

#include "session/undo_history.h"

#include <QString>

namespace haw::test {

// A text edited the way the editor reports it: each edit is made in the string and handed to the
// session with the text it took out.
struct TEditedText {
    THawUndoHistory History;
    THawStringText Text;

    void Edit(qsizetype Position, qsizetype Remove, const QString& Insert) {
        QString Removed = Text.Text().mid(Position, Remove);
        Text.Replace(Position, Remove, Insert);
        History.RecordChange({Position, std::move(Removed), Insert.size()});
    }
    void Type(const QString& Letters, qsizetype At) {
        for (qsizetype I = 0; I < Letters.size(); ++I)
            Edit(At + I, 0, Letters.mid(I, 1));
    }
    void Backspace(qsizetype Caret, int Times) {
        for (int I = 0; I < Times; ++I)
            Edit(Caret - 1 - I, 1, QString());
    }
    // A whole replacement as Encrypt and Decrypt make it.
    void Replace(const QString& Whole) {
        History.Replacing(Text);
        const THawUndoHistory::TBusyScope Busy(History);
        Text.SetWhole(Whole);
        History.Settle();
    }
    // A text opened from a file: a history of its own, empty.
    void Open(const QString& Whole) {
        History.ClearHistory();
        const THawUndoHistory::TBusyScope Busy(History);
        Text.SetWhole(Whole);
        History.Settle();
    }
    bool Pause() { return History.PushUndo(Text); }
    bool Undo() {
        History.PushUndo(Text);
        return History.Undo(Text);
    }
};

} // namespace haw::test
