// The editor's document: its text (the editor widget's QTextDocument), the records of its edits,
// its undo history and session, and what the status bar says of it. The window shows it and
// routes commands to it; tests find it as the window's child named "Document".
//
// Text forms. The editor keeps line breaks as its own paragraph separators; every byte count and
// every text handed to the core treats a line break as CR LF, as notes and files are written:
//   Text()     the whole text with CR LF line breaks (for the core and the clipboard rules)
//   Utf8()     the same as UTF-8 bytes (for sealing and saving; the caller wipes it)
//   Replace(V), Load(V) accept CR LF, LF or CR line breaks
// The history holds edits in raw-text positions (QTextDocument::toRawText), as TDocumentChanges
// reports them, so recording and taking them back needs no conversion.
#pragma once

#include "notes/envelope.h"
#include "session/undo_history.h"
#include "ui/document_text.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

namespace haw {

class THawDocument : public QObject {
    Q_OBJECT

public:
    // Gives Editor a new QTextDocument, so the byte count and the history hear of every edit
    // before anyone else listening to it does.
    THawDocument(QPlainTextEdit& Editor, QObject* Parent);
    ~THawDocument() override;
    THawDocument(const THawDocument&) = delete;
    THawDocument& operator=(const THawDocument&) = delete;

    // --- Reading it ---

    [[nodiscard]] const QTextDocument& Content() const;
    [[nodiscard]] QString Text() const;
    [[nodiscard]] std::string Utf8() const;
    [[nodiscard]] bool IsEmpty() const;
    // Nothing but blanks and line breaks.
    [[nodiscard]] bool IsBlank() const;
    // Found again only when the text has changed: selecting and copying leave it as it is.
    [[nodiscard]] TTextKind Kind() const;
    [[nodiscard]] bool IsNote() const { return Kind() != TTextKind::tkPlain; }
    [[nodiscard]] std::int64_t Bytes() const noexcept { return FChanges->Count(); }
    // The editor's selection; 0 when there is none.
    [[nodiscard]] std::int64_t SelectionBytes() const;

    // --- Whole replacements ---

    // The text as the history keeps it: lines joined by U+2029 (QTextDocument::toRawText).
    [[nodiscard]] QString Raw() const;

    // Value becomes the whole text, the caret at its start. One Undo gives back the text before
    // exactly (Encrypt, Decrypt), and the next goes on from there.
    void Replace(const QString& Value);
    // The same where the command has read Raw() already: Before is kept rather than read again,
    // which for a large text costs as much as the rest of the replacement.
    void Replace(const QString& Value, QString Before);
    // The same with an empty history (New, Open). Bytes, when the caller has it, is Value's
    // PlainTextUtf8ByteCount, so the text is not counted again.
    void Load(const QString& Value, std::int64_t Bytes = -1);
    // True while a whole replacement or an Undo is under way: the edits it makes are not
    // typing.
    [[nodiscard]] bool Busy() const noexcept { return FHistory.Busy(); }

    // --- Edits made by commands ---

    // For Cut, Paste, Delete and Replace: typing still pending becomes a step of its own, and
    // what an edit at Cursor may take out is read until the scope ends.
    [[nodiscard]] TDocumentChanges::TEditScope BeginEdit(const QTextCursor& Cursor);
    // What the editor widget reads before its own edits.
    [[nodiscard]] TDocumentChanges& Changes() noexcept { return *FChanges; }

    // --- The history ---

    // A pause: the edits since the text last settled become a step. True when one was made.
    bool PushUndo();
    // Takes the latest step back, the caret at the start. False when there is none.
    bool Undo();
    // The texts Undo would give in turn, the oldest first, and the text last settled; they are
    // rebuilt from the text, so they are for checks, not for every keystroke.
    [[nodiscard]] QStringList History() const;
    [[nodiscard]] QString BaseText() const;
    // Forgets the history and anything pending, wiping what they held.
    void Reset() noexcept { FHistory.Reset(); }

signals:
    // The text was replaced as a whole or by Undo; edits the editor makes are its own signals.
    void Replaced();

private:
    void SetWhole(const QString& Value, std::int64_t Bytes = -1);

    QPlainTextEdit& FEditor;
    // Owned by the text, which the editor owns; either may go first when the window closes.
    QPointer<TDocumentChanges> FChanges;
    THawUndoHistory FHistory;
    mutable TTextKind FKind = TTextKind::tkPlain;
    mutable std::uint64_t FKindRevision = ~std::uint64_t{0};
};

} // namespace haw
