// Find and Replace over the editor's document. QTextDocument::find walks the blocks once per
// search without copying the whole text, so a search stays quick in a large text.
#include "ui/document.h"
#include "ui/find_bar.h"
#include "ui/main_form.h"
#include "ui/window_controls.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace haw {

namespace {

QTextDocument::FindFlags Flags(const THawFindBar& Bar, bool Backward) {
    QTextDocument::FindFlags Result;
    if (Bar.MatchCase())
        Result |= QTextDocument::FindCaseSensitively;
    if (Bar.WholeWords())
        Result |= QTextDocument::FindWholeWords;
    if (Backward)
        Result |= QTextDocument::FindBackward;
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

void TfrmMain::mnuFindClick() {
    FFindBar->Open(false, SelectionTerm(txtNote->textCursor()));
}

void TfrmMain::mnuReplaceClick() {
    FFindBar->Open(true, SelectionTerm(txtNote->textCursor()));
}

void TfrmMain::mnuFindNextClick() {
    if (FFindBar->Term().isEmpty()) {
        mnuFindClick();
        return;
    }
    Search(false);
}

void TfrmMain::mnuFindPreviousClick() {
    if (FFindBar->Term().isEmpty()) {
        mnuFindClick();
        return;
    }
    Search(true);
}

bool TfrmMain::Search(bool Backward) {
    const QString Term = FFindBar->Term();
    QTextDocument& Document = *txtNote->document();
    const QTextDocument::FindFlags How = Flags(*FFindBar, Backward);
    QTextCursor Found = Document.find(Term, txtNote->textCursor(), How);
    QString Status;
    if (Found.isNull()) {
        QTextCursor From(&Document);
        From.movePosition(Backward ? QTextCursor::End : QTextCursor::Start);
        Found = Document.find(Term, From, How);
        if (Found.isNull()) {
            SayFound(tr("\"%1\" was not found.").arg(Term));
            return false;
        }
        Status = Backward ? tr("Passed the start; continued at the end.")
                          : tr("Passed the end; continued at the start.");
    }
    SayFound(Status);
    txtNote->setTextCursor(Found);
    txtNote->ensureCursorVisible();
    UpdateStatus();
    return true;
}

void TfrmMain::SayFound(const QString& Text) {
    FFindBar->SetStatus(Text);
    // F3 with the bar closed: the bar comes back to say it, but the focus stays in the text.
    if (!Text.isEmpty())
        FFindBar->show();
}

void TfrmMain::ReplaceOne() {
    const QString Term = FFindBar->Term();
    if (Term.isEmpty()) {
        mnuFindClick();
        return;
    }
    // Only a selection that is itself a match is replaced; otherwise the first press finds one.
    QTextCursor Selection = txtNote->textCursor();
    if (Selection.hasSelection()) {
        QTextCursor At(txtNote->document());
        At.setPosition(Selection.selectionStart());
        const QTextCursor Match = txtNote->document()->find(Term, At, Flags(*FFindBar, false));
        if (!Match.isNull() && Match.selectionStart() == Selection.selectionStart() &&
            Match.selectionEnd() == Selection.selectionEnd()) {
            {
                // As Paste does: typing still pending becomes its own step first.
                const auto Edit = FDocument->BeginEdit(Selection);
                Selection.insertText(FFindBar->Replacement());
            }
            txtNote->setTextCursor(Selection);
        }
    }
    Search(false);
}

void TfrmMain::ReplaceEvery() {
    const QString Term = FFindBar->Term();
    if (Term.isEmpty()) {
        mnuFindClick();
        return;
    }
    QTextDocument& Document = *txtNote->document();
    const QTextDocument::FindFlags How = Flags(*FFindBar, false);
    QTextCursor Match = Document.find(Term, QTextCursor(&Document), How);
    if (Match.isNull()) {
        SayFound(tr("\"%1\" was not found.").arg(Term));
        return;
    }
    // One step of the history: settle what is pending, edit, then record the text before.
    UndoTimer->stop();
    const QString Replacement = FFindBar->Replacement();
    int Count = 0;
    {
        auto Edit = FDocument->BeginEdit(Match);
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
    UndoTimer->stop();
    PushUndo();
    SayFound(Count == 1 ? tr("Replaced 1 occurrence.") : tr("Replaced %1 occurrences.").arg(Count));
    UpdateStatus();
}

void TfrmMain::FindBarClosed() {
    txtNote->setFocus(Qt::OtherFocusReason);
}

} // namespace haw
