#include "ui/document_text.h"

#include "common/wipe.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace haw {

namespace {

// Bytes of Text between two neighbours. A neighbour that is a surrogate may pair with Text's
// first or last unit, so then the neighbours are counted with it: the same ones before and after
// an edit, so they cancel out in the difference.
std::int64_t CountBetween(const QString& Text, QChar Before, bool HasBefore, QChar After,
                          bool HasAfter) {
    if (!(HasBefore && Before.isSurrogate()) && !(HasAfter && After.isSurrogate()))
        return RawUtf8ByteCount(Text);
    QString Joined;
    Joined.reserve(Text.size() + 2);
    if (HasBefore)
        Joined += Before;
    Joined += Text;
    if (HasAfter)
        Joined += After;
    const std::int64_t Count = RawUtf8ByteCount(Joined);
    WipeQString(Joined);
    return Count;
}

} // namespace

void DocumentUtf8Pieces(const QTextDocument& Document, std::size_t MaxPiece,
                        const std::function<void(std::string_view)>& Sink) {
    // One raw copy: visiting the blocks one by one costs several microseconds each (about 0.6 s
    // for 10 MB of short lines), twenty times what copying the whole text does.
    QString Raw = Document.toRawText();
    RawUtf8Pieces(Raw, MaxPiece, Sink);
    WipeQString(Raw);
}

void AppendDocumentUtf8(const QTextDocument& Document, std::string& Out) {
    DocumentUtf8Pieces(Document, std::size_t{64} * 1024,
                       [&](std::string_view Piece) { Out.append(Piece); });
}

TDocumentChanges::TDocumentChanges(QTextDocument* Document)
    : QObject(Document), FDocument(Document), FLength(Document->characterCount() - 1) {
    Recount();
    connect(Document, &QTextDocument::contentsChange, this, &TDocumentChanges::Changed);
}

TDocumentChanges::~TDocumentChanges() {
    Forget();
}

void TDocumentChanges::SetSinks(std::function<void(THawChange)> Edit, std::function<void()> Lost) {
    FEdit = std::move(Edit);
    FLost = std::move(Lost);
}

void TDocumentChanges::Recount() {
    QString Raw = FDocument->toRawText();
    FBytes = RawUtf8ByteCount(Raw);
    WipeQString(Raw);
}

std::int64_t TDocumentChanges::Count(int From, int To) const {
    From = std::max(From, 0);
    To = std::min(To, FLength);
    if (From == 0 && To == FLength)
        return FBytes;
    if (To <= From)
        return 0;
    QString Text = Mid(From, To - From);
    const std::int64_t Bytes = RawUtf8ByteCount(Text);
    WipeQString(Text);
    return Bytes;
}

QString TDocumentChanges::Mid(int From, int Count) const {
    if (Count <= 0)
        return QString();
    QTextCursor Cursor(FDocument);
    Cursor.setPosition(From);
    Cursor.setPosition(From + Count, QTextCursor::KeepAnchor);
    return Cursor.selectedText();
}

void TDocumentChanges::Expect(const QTextCursor& Cursor, int Before, int After) {
    const int Position = Cursor.position();
    ExpectRange(std::min(Cursor.selectionStart(), Position - Before),
                std::max(Cursor.selectionEnd(), Position + After));
}

void TDocumentChanges::ExpectRange(int From, int To) {
    if (FHasExpected) {
        From = std::min(From, FExpectFrom);
        To = std::max(To, FExpectFrom + static_cast<int>(FExpected.size()));
    }
    From = std::clamp(From, 0, FLength);
    To = std::clamp(To, From, FLength);
    if (FHasExpected && From == FExpectFrom && To - From == FExpected.size())
        return;
    Forget();
    FExpectFrom = From;
    FExpected = Mid(From, To - From);
    FHasExpected = true;
}

void TDocumentChanges::Forget() noexcept {
    WipeQString(FExpected);
    FHasExpected = false;
}

void TDocumentChanges::Changed(int Position, int Removed, int Added) {
    ++FRevision;
    if (FReplacing)
        return;
    const int Old = FLength;
    const int New = FDocument->characterCount() - 1;
    FLength = New;
    // The document's own final separator takes part in some reports; it never changes.
    Removed = std::min(Removed, Old - Position);
    Added = std::min(Added, New - Position);
    const int ExpectEnd = FExpectFrom + static_cast<int>(FExpected.size());
    const bool Covered = FHasExpected && Position >= FExpectFrom && Position + Removed <= ExpectEnd;
    if (Position < 0 || Removed < 0 || Added < 0 || Old - Removed + Added != New ||
        (Removed > 0 && !Covered)) {
        Recount();
        Forget();
        if (FLost)
            FLost();
        return;
    }
    if (Removed == 0 && Added == 0)
        return;
    QString Gone;
    if (Removed > 0)
        Gone = Position == FExpectFrom && Removed == FExpected.size()
                   ? FExpected
                   : FExpected.mid(Position - FExpectFrom, Removed);
    QString Put = Mid(Position, Added);
    const bool HasBefore = Position > 0;
    const bool HasAfter = Position + Added < New;
    const QChar Before = HasBefore ? FDocument->characterAt(Position - 1) : QChar();
    const QChar After = HasAfter ? FDocument->characterAt(Position + Added) : QChar();
    FBytes += CountBetween(Put, Before, HasBefore, After, HasAfter) -
              CountBetween(Gone, Before, HasBefore, After, HasAfter);
    // What was read stays true for a further edit of the same key or command.
    if (Covered)
        FExpected.replace(Position - FExpectFrom, Removed, Put);
    else
        Forget();
    WipeQString(Put);
    if (FEdit)
        FEdit(THawChange{Position, std::move(Gone), Added});
    else
        WipeQString(Gone);
}

TDocumentChanges::TReplacing::TReplacing(TDocumentChanges& Changes, std::int64_t Bytes)
    : FChanges(Changes), FBytes(Bytes) {
    FChanges.FReplacing = true;
    FChanges.Forget();
}

TDocumentChanges::TReplacing::~TReplacing() {
    FChanges.FReplacing = false;
    FChanges.FLength = FChanges.FDocument->characterCount() - 1;
    if (FBytes >= 0)
        FChanges.FBytes = FBytes;
    else
        FChanges.Recount();
    ++FChanges.FRevision;
}

TDocumentChanges::TEditScope::~TEditScope() {
    if (FChanges)
        FChanges->Forget();
}

void TDocumentChanges::TEditScope::Read(const QTextCursor& Cursor, int Before, int After) {
    if (FChanges)
        FChanges->Expect(Cursor, Before, After);
}

void TDocumentChanges::TEditScope::ReadRange(int From, int To) {
    if (FChanges)
        FChanges->ExpectRange(From, To);
}

QString TDocumentText::Mid(qsizetype From, qsizetype Count) const {
    return FChanges.Mid(static_cast<int>(From), static_cast<int>(Count));
}

QString TDocumentText::Whole() const {
    return FEditor.document()->toRawText();
}

void TDocumentText::Replace(qsizetype From, qsizetype Count, const QString& Text) {
    const int Start = static_cast<int>(From);
    const int End = static_cast<int>(From + Count);
    QTextCursor Cursor(FEditor.document());
    if (Count > 0) {
        TDocumentChanges::TEditScope Edit(&FChanges);
        Edit.ReadRange(Start, End);
        Cursor.setPosition(Start);
        Cursor.setPosition(End, QTextCursor::KeepAnchor);
        Cursor.removeSelectedText();
    }
    if (!Text.isEmpty()) {
        Cursor.setPosition(Start);
        Cursor.insertText(Text);
    }
}

void TDocumentText::SetWhole(const QString& Text) {
    SetWhole(Text, PlainTextUtf8ByteCount(Text));
}

void TDocumentText::SetWhole(const QString& Text, std::int64_t Bytes) {
    const TDocumentChanges::TReplacing Replacing(FChanges, Bytes);
    FEditor.setPlainText(Text);
}

} // namespace haw
