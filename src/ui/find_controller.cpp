// Find Next and Find Previous search by QTextDocument::find's rules through THawTextSearch, which
// reads a large text once per search however far the next match is (ui/text_search.h); Replace
// All edits through QTextDocument::find, one match after another.
#include "ui/find_controller.h"

#include "ui/document.h"
#include "ui/find_bar.h"
#include "ui/note_edit.h"
#include "ui/text_search.h"
#include "ui/window_controls.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace haw {

namespace {

// The bar's options; the direction is each search's own.
QTextDocument::FindFlags Flags(const THawFindBar& Bar) {
    QTextDocument::FindFlags Result;
    if (Bar.MatchCase())
        Result |= QTextDocument::FindCaseSensitively;
    if (Bar.WholeWords())
        Result |= QTextDocument::FindWholeWords;
    return Result;
}

// The selection when it lies on one line: what the user most likely wants to look for.
QString SelectionTerm(const QTextCursor& Cursor) {
    if (!Cursor.hasSelection())
        return {};
    const QString Text = Cursor.selectedText();
    return Text.contains(QChar::ParagraphSeparator) ? QString() : Text;
}

} // namespace

THawFindController::THawFindController(THawFindBar& Bar, THawNoteEdit& Editor,
                                       THawDocument& Document, QTimer& Pause, QObject* Parent)
    : QObject(Parent), FBar(Bar), FEditor(Editor), FDocument(Document), FPause(Pause) {
    connect(&FBar, &THawFindBar::FindNext, this, [this] { FindAgain(false); });
    connect(&FBar, &THawFindBar::FindPrevious, this, [this] { FindAgain(true); });
    connect(&FBar, &THawFindBar::Replace, this, &THawFindController::ReplaceOne);
    connect(&FBar, &THawFindBar::ReplaceAll, this, &THawFindController::ReplaceEvery);
}

void THawFindController::Open(bool Replace) {
    FBar.Open(Replace, SelectionTerm(FEditor.textCursor()));
}

void THawFindController::FindAgain(bool Backward) {
    if (FBar.Term().isEmpty()) {
        Open(false);
        return;
    }
    Search(Backward);
}

bool THawFindController::Search(bool Backward) {
    const QString Term = FBar.Term();
    QTextDocument& Document = *FEditor.document();
    const QTextCursor Selection = FEditor.textCursor();
    THawTextSearch Finder(Document, Term, Flags(FBar));
    const THawTextSearch::TMatch Match =
        Finder.Around(Selection.selectionStart(), Selection.selectionEnd(), Backward);
    if (Match.Start < 0) {
        Say(tr("\"%1\" was not found.").arg(Term));
        return false;
    }
    QString Status;
    if (Match.Wrapped)
        Status = Backward ? tr("Passed the start; continued at the end.")
                          : tr("Passed the end; continued at the start.");
    QTextCursor Found(&Document);
    Found.setPosition(Match.Start);
    Found.setPosition(Match.Start + Finder.Length(), QTextCursor::KeepAnchor);
    Say(Status);
    FEditor.setTextCursor(Found);
    FEditor.ensureCursorVisible();
    emit StatusDue();
    return true;
}

void THawFindController::Say(const QString& Text) {
    FBar.SetStatus(Text);
    // F3 with the bar closed: the bar comes back to say it, but the focus stays in the text.
    if (!Text.isEmpty())
        FBar.show();
}

void THawFindController::ReplaceOne() {
    const QString Term = FBar.Term();
    if (Term.isEmpty()) {
        Open(false);
        return;
    }
    // Only a selection that is itself a match is replaced; otherwise the first press finds one.
    QTextCursor Selection = FEditor.textCursor();
    if (Selection.hasSelection()) {
        THawTextSearch Finder(*FEditor.document(), Term, Flags(FBar));
        const int Match = Finder.Forward(Selection.selectionStart());
        if (Match == Selection.selectionStart() &&
            Match + Finder.Length() == Selection.selectionEnd()) {
            {
                // As Paste does: typing still pending becomes its own step first.
                const auto Edit = FDocument.BeginEdit(Selection);
                Selection.insertText(FBar.Replacement());
            }
            FEditor.setTextCursor(Selection);
        }
    }
    Search(false);
}

void THawFindController::ReplaceEvery() {
    const QString Term = FBar.Term();
    if (Term.isEmpty()) {
        Open(false);
        return;
    }
    QTextDocument& Document = *FEditor.document();
    const QTextDocument::FindFlags How = Flags(FBar);
    QTextCursor Match = Document.find(Term, QTextCursor(&Document), How);
    if (Match.isNull()) {
        Say(tr("\"%1\" was not found.").arg(Term));
        return;
    }
    // One step of the history: settle what is pending, edit, then record the text before.
    FPause.stop();
    const QString Replacement = FBar.Replacement();
    int Count = 0;
    {
        auto Edit = FDocument.BeginEdit(Match);
        // The document reports the whole block as one change, from the first match to the last.
        Edit.ReadRange(Match.selectionStart(), Document.characterCount() - 1);
        QTextCursor Block(&Document);
        Block.beginEditBlock();
        while (!Match.isNull()) {
            Match.insertText(Replacement);
            ++Count;
            // From the end of what went in, so a replacement that holds the term is not met
            // again.
            Match = Document.find(Term, Match, How);
        }
        Block.endEditBlock();
    }
    FPause.stop();
    FDocument.PushUndo();
    Say(Count == 1 ? tr("Replaced 1 occurrence.") : tr("Replaced %1 occurrences.").arg(Count));
    emit StatusDue();
}

} // namespace haw
