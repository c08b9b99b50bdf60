// The editor's document as the rest of the program reads it: its UTF-8 (line breaks as CR LF),
// its byte count kept as it is edited, and the edits handed to the history.
#pragma once

#include "session/raw_text.h"
#include "session/undo_history.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

namespace haw {

// The document's text as UTF-8 with CR LF line breaks, handed out in pieces of at most MaxPiece
// bytes (a character is never split), each wiped after Sink has seen it. The whole text is never
// held as UTF-8; its raw UTF-16 copy lives only while the pieces are made.
void DocumentUtf8Pieces(const QTextDocument& Document, std::size_t MaxPiece,
                        const std::function<void(std::string_view)>& Sink);
// All of it appended to Out.
void AppendDocumentUtf8(const QTextDocument& Document, std::string& Out);

// Follows every edit of a document: keeps its UTF-8 byte count (line breaks as CR LF) current
// at a cost that follows the size of the edit, and hands each edit on with the text it took out.
// QTextDocument reports an edit only after it is made, so the text an edit may remove is read
// beforehand (TEditScope), from the place the edit is made at; an edit outside what was read is
// reported as lost. Create it before anything else listens to the document, so it is current
// for them.
class TDocumentChanges : public QObject {
public:
    explicit TDocumentChanges(QTextDocument* Document);
    ~TDocumentChanges() override;

    // Receives the edits; Lost receives an edit whose removed text was not read.
    void SetSinks(std::function<void(THawChange)> Edit, std::function<void()> Lost);

    [[nodiscard]] std::int64_t Count() const noexcept { return FBytes; }
    // Byte count of [From, To); the whole text's is known without counting.
    [[nodiscard]] std::int64_t Count(int From, int To) const;
    // The raw text of [From, From + Count).
    [[nodiscard]] QString Mid(int From, int Count) const;
    // Characters, without the document's own final separator.
    [[nodiscard]] int Length() const noexcept { return FLength; }
    // Moves on with every edit and whole replacement.
    [[nodiscard]] std::uint64_t Revision() const noexcept { return FRevision; }

    // While it lives, the text an edit may take out has been read, so the edit reaches the
    // history with it; what was read is wiped when it ends. Without Changes it reads nothing.
    class TEditScope {
    public:
        explicit TEditScope(TDocumentChanges* Changes) noexcept : FChanges(Changes) {}
        TEditScope(TDocumentChanges& Changes, const QTextCursor& Cursor) : FChanges(&Changes) {
            Read(Cursor);
        }
        ~TEditScope();
        TEditScope(const TEditScope&) = delete;
        TEditScope& operator=(const TEditScope&) = delete;

        // What an edit at Cursor may take out: its selection and the characters around it.
        void Read(const QTextCursor& Cursor, int Before = 64, int After = 64);
        // [From, To) as well.
        void ReadRange(int From, int To);

    private:
        TDocumentChanges* FChanges;
    };

    // While it lives the document's text is replaced as a whole: no edit is handed on, and the
    // count becomes Bytes at the end (counted from the document when negative).
    class TReplacing {
    public:
        TReplacing(TDocumentChanges& Changes, std::int64_t Bytes);
        ~TReplacing();
        TReplacing(const TReplacing&) = delete;
        TReplacing& operator=(const TReplacing&) = delete;

    private:
        TDocumentChanges& FChanges;
        std::int64_t FBytes;
    };

private:
    void Expect(const QTextCursor& Cursor, int Before, int After);
    void ExpectRange(int From, int To);
    // Wipes what was read.
    void Forget() noexcept;
    void Changed(int Position, int Removed, int Added);
    void Recount();

    QTextDocument* FDocument;
    std::int64_t FBytes = 0;
    int FLength = 0;
    std::uint64_t FRevision = 0;
    bool FReplacing = false;
    int FExpectFrom = 0;
    QString FExpected;
    bool FHasExpected = false;
    std::function<void(THawChange)> FEdit;
    std::function<void()> FLost;
};

// The document as the history sees it: edits go through a cursor, with the text they replace
// read first, and a whole text through setPlainText.
class TDocumentText : public THawText {
public:
    TDocumentText(QPlainTextEdit& Editor, TDocumentChanges& Changes)
        : FEditor(Editor), FChanges(Changes) {}
    [[nodiscard]] qsizetype Length() const override { return FChanges.Length(); }
    [[nodiscard]] QString Mid(qsizetype From, qsizetype Count) const override;
    // One copy of the raw text: a cursor's selection of all of it takes several times as long.
    [[nodiscard]] QString Whole() const override;
    void Replace(qsizetype From, qsizetype Count, const QString& Text) override;
    void SetWhole(const QString& Text) override;
    // The same where Text's PlainTextUtf8ByteCount is known.
    void SetWhole(const QString& Text, std::int64_t Bytes);

private:
    QPlainTextEdit& FEditor;
    TDocumentChanges& FChanges;
};

} // namespace haw
