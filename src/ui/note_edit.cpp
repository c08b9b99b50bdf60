#include "ui/note_edit.h"

#include "ui/clipboard_guard.h"
#include "ui/document_text.h"
#include "ui/window_controls.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <cstdlib>

namespace haw {

THawNoteEdit::THawNoteEdit(QWidget* Parent) : QPlainTextEdit(Parent) {}

bool THawNoteEdit::IsWindowKey(const QKeyEvent& Event) const {
    // A keypad Delete still counts as Delete, as it does for the shortcut map.
    const QKeyCombination Pressed(Event.modifiers() & ~Qt::KeypadModifier,
                                  static_cast<Qt::Key>(Event.key()));
    for (const QKeySequence& Key : FWindowKeys)
        if (Key.count() == 1 && Key[0] == Pressed)
            return true;
    return false;
}

void THawNoteEdit::ExpectEdit(QEvent& Event, TDocumentChanges::TEditScope& Edit) const {
    if (FChanges == nullptr || isReadOnly())
        return;
    const QTextCursor Cursor = textCursor();
    switch (Event.type()) {
    case QEvent::KeyPress: {
        const auto& Key = static_cast<const QKeyEvent&>(Event);
        const QString Text = Key.text();
        const bool Types = !Text.isEmpty() && (Text.front().isPrint() || Text.front() == u'\t');
        const bool Deletes = Key.key() == Qt::Key_Backspace || Key.key() == Qt::Key_Delete ||
                             Key.matches(QKeySequence::Cut) || Key.matches(QKeySequence::Paste) ||
                             Key.matches(QKeySequence::DeleteStartOfWord) ||
                             Key.matches(QKeySequence::DeleteEndOfWord) ||
                             Key.matches(QKeySequence::DeleteEndOfLine) ||
                             Key.matches(QKeySequence::DeleteCompleteLine) ||
                             Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter ||
                             Key.key() == Qt::Key_Tab || Key.key() == Qt::Key_Backtab;
        if (!Types && !Deletes)
            return;
        Edit.Read(Cursor);
        // A word, a long cluster of characters or the rest of a line may reach further than the
        // characters read around the cursor; its end is found the way the editor finds it.
        // Plain typing skips this: on a long line it costs as much as the key itself.
        if (!Cursor.hasSelection()) {
            const auto ReadTo = [&](QTextCursor::MoveOperation Move) {
                QTextCursor Reach = Cursor;
                Reach.movePosition(Move);
                Edit.ReadRange(Reach.position() - 1, Reach.position() + 1);
            };
            if (Key.matches(QKeySequence::DeleteStartOfWord))
                ReadTo(QTextCursor::PreviousWord);
            else if (Key.matches(QKeySequence::DeleteEndOfWord))
                ReadTo(QTextCursor::NextWord);
            else if (Key.key() == Qt::Key_Delete)
                ReadTo(QTextCursor::NextCharacter);
            if (Key.matches(QKeySequence::DeleteEndOfLine) ||
                Key.matches(QKeySequence::DeleteCompleteLine)) {
                const QTextBlock Block = Cursor.block();
                Edit.ReadRange(Block.position() - 1, Block.position() + Block.length());
            }
        }
        break;
    }
    case QEvent::InputMethod: {
        const auto& Input = static_cast<const QInputMethodEvent&>(Event);
        const int Start = std::abs(Input.replacementStart());
        Edit.Read(Cursor, 64 + Start, 64 + Start + Input.replacementLength());
        break;
    }
    case QEvent::Drop: {
        // A move takes the dragged selection out; the text between it and the drop point is
        // part of the same report.
        const auto& Drop = static_cast<const QDropEvent&>(Event);
        const int At = cursorForPosition(Drop.position().toPoint()).position();
        Edit.Read(Cursor);
        Edit.ReadRange(At - 64, At + 64);
        break;
    }
    case QEvent::ContextMenu:
        Edit.Read(Cursor);
        break;
    default:
        break;
    }
}

bool THawNoteEdit::event(QEvent* Event) {
    if (Event->type() == QEvent::ShortcutOverride && IsWindowKey(*static_cast<QKeyEvent*>(Event))) {
        Event->ignore();
        return true;
    }
    // Tab types a tab here, so Ctrl+Tab and Ctrl+Shift+Tab are the keyboard's way out.
    if (Event->type() == QEvent::KeyPress) {
        if (const int Step = FocusStep(*static_cast<QKeyEvent*>(Event)); Step != 0) {
            // The editor's own override refuses while Tab types.
            QWidget::focusNextPrevChild(Step > 0);
            return true;
        }
    }
    TDocumentChanges::TEditScope Edit(FChanges);
    ExpectEdit(*Event, Edit);
    return QPlainTextEdit::event(Event);
}

bool THawNoteEdit::viewportEvent(QEvent* Event) {
    TDocumentChanges::TEditScope Edit(FChanges);
    ExpectEdit(*Event, Edit);
    return QPlainTextEdit::viewportEvent(Event);
}

void THawNoteEdit::keyReleaseEvent(QKeyEvent* Event) {
    QPlainTextEdit::keyReleaseEvent(Event);
    emit KeyUp();
}

void THawNoteEdit::mouseReleaseEvent(QMouseEvent* Event) {
    QPlainTextEdit::mouseReleaseEvent(Event);
    emit MouseUp();
}

void THawNoteEdit::paintEvent(QPaintEvent* Event) {
    KeepLongLayouts();
    QPlainTextEdit::paintEvent(Event);
}

// Below this, rebuilding a line's layout costs less than holding it.
constexpr int LongLineLength = 4096;

void THawNoteEdit::KeepLongLayouts() {
    const QTextCursor Cursor = textCursor();
    const QTextBlock Caret = Cursor.block();
    // Found without moving a cursor there: that would measure the line as well.
    const QTextBlock Anchor = document()->findBlock(Cursor.anchor());
    const auto Keeps = [&](const QTextBlock& Block) {
        return (Block == Caret || Block == Anchor) && Block.length() > LongLineLength;
    };
    // A line let go frees its data the next time Qt paints or lays it out.
    for (QTextCursor* Kept : {&FKeptCaret, &FKeptAnchor})
        if (!Kept->isNull() && Kept->block().isValid() && !Keeps(Kept->block()))
            Kept->block().layout()->setCacheEnabled(false);
    FKeptCaret = Keeps(Caret) ? QTextCursor(Caret) : QTextCursor();
    FKeptAnchor = Keeps(Anchor) ? QTextCursor(Anchor) : QTextCursor();
    for (const QTextBlock& Block : {Caret, Anchor})
        if (Keeps(Block))
            Block.layout()->setCacheEnabled(true);
}

QMimeData* THawNoteEdit::createMimeDataFromSelection() const {
    // The text Qt's own copy gives (line breaks as LF), without the rich-text fragment it would
    // build beside it from the whole selection.
    QString Text = textCursor().selectedText();
    RawToClipboardText(Text);
    QMimeData* Data = MakeCopiedTextData(Text);
    WipeQString(Text);
    if (FClipboardGuard)
        FClipboardGuard->Offered(Data);
    return Data;
}

void THawNoteEdit::dragEnterEvent(QDragEnterEvent* Event) {
    if (!DroppedFile(*Event->mimeData()).isEmpty()) {
        Event->acceptProposedAction();
        return;
    }
    QPlainTextEdit::dragEnterEvent(Event);
}

void THawNoteEdit::dragMoveEvent(QDragMoveEvent* Event) {
    if (!DroppedFile(*Event->mimeData()).isEmpty()) {
        Event->acceptProposedAction();
        return;
    }
    QPlainTextEdit::dragMoveEvent(Event);
}

void THawNoteEdit::dropEvent(QDropEvent* Event) {
    const QString Path = DroppedFile(*Event->mimeData());
    if (Path.isEmpty()) {
        QPlainTextEdit::dropEvent(Event);
        return;
    }
    // Copy, not move: the file manager must not delete what was dropped.
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
    emit FileDropped(Path);
}

} // namespace haw
