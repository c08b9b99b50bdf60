#include "ui/main_form_text.h"

#include "common/bytes.h"
#include "common/wipe.h"

#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace haw {

namespace {

constexpr char16_t ParagraphSeparator = 0x2029;
constexpr char32_t Replacement = 0xFFFD;

bool IsHigh(char16_t C) noexcept {
    return C >= 0xD800 && C <= 0xDBFF;
}
bool IsLow(char16_t C) noexcept {
    return C >= 0xDC00 && C <= 0xDFFF;
}

} // namespace

bool IsBlankLine(QStringView Line) noexcept {
    return std::all_of(Line.begin(), Line.end(), [](QChar C) { return C.unicode() <= 0x20; });
}

namespace {

// Exact for any text: surrogates are paired, or stand for U+FFFD.
std::int64_t CountUnitByUnit(const char16_t* P, qsizetype Length) noexcept {
    std::int64_t Count = 0;
    for (qsizetype I = 0; I < Length; ++I) {
        const char16_t C = P[I];
        if (C < 0x80)
            Count += 1;
        else if (C < 0x800 || C == ParagraphSeparator)
            Count += 2;
        else if (IsHigh(C) && I + 1 < Length && IsLow(P[I + 1])) {
            Count += 4;
            ++I;
        } else
            Count += 3;
    }
    return Count;
}

// The same for a text with no surrogates, without a branch, so the compiler may take many units
// at a time; Surrogates is set when there are some and the count is then to be made exactly.
std::int64_t CountWithoutSurrogates(const char16_t* P, qsizetype Length,
                                    bool& Surrogates) noexcept {
    std::int64_t Count = 0;
    std::int64_t Paired = 0;
    for (qsizetype I = 0; I < Length; ++I) {
        const char16_t C = P[I];
        Count += 1 + int{C >= 0x80} + int{C >= 0x800} - int{C == ParagraphSeparator};
        Paired += int{(C & 0xF800) == 0xD800};
    }
    Surrogates = Paired > 0;
    return Count;
}

} // namespace

std::int64_t RawUtf8ByteCount(QStringView Raw) noexcept {
    bool Surrogates = false;
    const std::int64_t Count = CountWithoutSurrogates(Raw.utf16(), Raw.size(), Surrogates);
    return Surrogates ? CountUnitByUnit(Raw.utf16(), Raw.size()) : Count;
}

QString EditorFromRaw(QString Raw) {
    Raw.replace(QChar(ParagraphSeparator), QStringLiteral("\r\n"));
    return Raw;
}

namespace {

// Writes the character at P (a surrogate pair counts as one); Next is set after it.
char* PutUtf8(const char16_t* P, const char16_t* End, char* Out, const char16_t*& Next) noexcept {
    const char16_t C = *P;
    Next = P + 1;
    if (C < 0x80) {
        *Out++ = static_cast<char>(C);
        return Out;
    }
    if (C == ParagraphSeparator) {
        *Out++ = '\r';
        *Out++ = '\n';
        return Out;
    }
    char32_t Code = C;
    if (IsHigh(C) && P + 1 < End && IsLow(P[1])) {
        Code = 0x10000 + ((static_cast<char32_t>(C) - 0xD800) << 10) + (P[1] - 0xDC00);
        Next = P + 2;
    } else if (IsHigh(C) || IsLow(C)) {
        Code = Replacement;
    }
    if (Code < 0x800) {
        *Out++ = static_cast<char>(0xC0 | (Code >> 6));
    } else if (Code < 0x10000) {
        *Out++ = static_cast<char>(0xE0 | (Code >> 12));
        *Out++ = static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    } else {
        *Out++ = static_cast<char>(0xF0 | (Code >> 18));
        *Out++ = static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        *Out++ = static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    }
    *Out++ = static_cast<char>(0x80 | (Code & 0x3F));
    return Out;
}

// Collects UTF-8 in a buffer of a fixed size and hands it to Sink whenever the next character
// might not fit; the buffer is wiped after each piece.
class TPieceWriter {
public:
    TPieceWriter(std::size_t MaxPiece, const std::function<void(std::string_view)>& Sink)
        : FBuffer(std::max<std::size_t>(MaxPiece, 8), '\0'), FSink(Sink) {}
    ~TPieceWriter() { WipeMemory(FBuffer.data(), FBuffer.size()); }
    TPieceWriter(const TPieceWriter&) = delete;
    TPieceWriter& operator=(const TPieceWriter&) = delete;

    void Write(QStringView Text) {
        const char16_t* P = Text.utf16();
        const char16_t* End = P + Text.size();
        char* Out = FBuffer.data() + FUsed;
        char* const Limit = FBuffer.data() + FBuffer.size() - 4;
        while (P != End) {
            if (Out > Limit) {
                FUsed = static_cast<std::size_t>(Out - FBuffer.data());
                Flush();
                Out = FBuffer.data();
            }
            // ASCII runs go straight through.
            while (P != End && *P < 0x80 && Out <= Limit)
                *Out++ = static_cast<char>(*P++);
            if (P != End && Out <= Limit)
                Out = PutUtf8(P, End, Out, P);
        }
        FUsed = static_cast<std::size_t>(Out - FBuffer.data());
    }
    void Flush() {
        if (FUsed == 0)
            return;
        FSink(std::string_view(FBuffer.data(), FUsed));
        WipeMemory(FBuffer.data(), FUsed);
        FUsed = 0;
    }

private:
    std::string FBuffer;
    std::size_t FUsed = 0;
    const std::function<void(std::string_view)>& FSink;
};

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

std::string RawToUtf8(QStringView Raw) {
    std::string Out;
    Out.reserve(static_cast<std::size_t>(RawUtf8ByteCount(Raw)));
    const std::function<void(std::string_view)> Sink = [&](std::string_view Piece) {
        Out.append(Piece);
    };
    TPieceWriter Writer(std::size_t{64} * 1024, Sink);
    Writer.Write(Raw);
    Writer.Flush();
    return Out;
}

std::int64_t PlainTextUtf8ByteCount(QStringView Text) noexcept {
    // As RawUtf8ByteCount, with the breaks setPlainText makes: a lone CR or LF becomes a break of
    // two bytes, CR LF stays two, U+FDD0 and U+FDD1 (frame marks) become breaks too. One pass
    // without branches, as a whole text is counted each time it is replaced.
    const char16_t* P = Text.utf16();
    const qsizetype Length = Text.size();
    if (Length == 0)
        return 0;
    std::int64_t Extra =
        int{P[0] == u'\r'} + int{P[0] == u'\n'} - int{P[0] == 0xFDD0} - int{P[0] == 0xFDD1};
    for (qsizetype I = 1; I < Length; ++I) {
        const char16_t C = P[I];
        Extra += int{C == u'\r'} + int{C == u'\n'} - int{C == 0xFDD0} - int{C == 0xFDD1} -
                 2 * int{P[I - 1] == u'\r' && C == u'\n'};
    }
    return RawUtf8ByteCount(Text) + Extra;
}

QString DecodeUtf8Text(std::string_view Utf8) {
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QByteArrayView In(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
    QString Text(Decoder.requiredSpace(In.size()), Qt::Uninitialized);
    AdviseLargeBuffer(Text.data(), static_cast<std::size_t>(Text.size()) * sizeof(QChar));
    const QChar* End = Decoder.appendToBuffer(Text.data(), In);
    Text.truncate(End - Text.constData());
    return Text;
}

void RawToClipboardText(QString& Raw) noexcept {
    for (QChar& C : Raw) {
        switch (C.unicode()) {
        case 0xFDD0:
        case 0xFDD1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            C = u'\n';
            break;
        case QChar::Nbsp:
            C = u' ';
            break;
        default:
            break;
        }
    }
}

void DocumentUtf8Pieces(const QTextDocument& Document, std::size_t MaxPiece,
                        const std::function<void(std::string_view)>& Sink) {
    // One raw copy: visiting the blocks one by one costs several microseconds each (about 0.6 s
    // for 10 MB of short lines), twenty times what copying the whole text does.
    QString Raw = Document.toRawText();
    TPieceWriter Writer(MaxPiece, Sink);
    Writer.Write(Raw);
    Writer.Flush();
    WipeQString(Raw);
}

TDocumentUtf8::TDocumentUtf8(const QTextDocument& Document) : FRaw(Document.toRawText()) {
    const char16_t* const Begin = reinterpret_cast<const char16_t*>(FRaw.constData());
    const char16_t* const End = Begin + FRaw.size();
    // A character's UTF-8 may take the place of its UTF-16 when it is no longer: true below
    // U+0800, of a paragraph separator (CR LF) and of a surrogate pair, not of the rest of the BMP
    // (3 bytes for 2) nor of a lone surrogate (U+FFFD).
    bool FitsInPlace = std::all_of(Begin, End, [](char16_t C) { return C < 0x800; });
    if (!FitsInPlace) {
        FitsInPlace = true;
        for (const char16_t* P = Begin; P != End && FitsInPlace; ++P) {
            if (*P < 0x800 || *P == ParagraphSeparator)
                continue;
            if (IsHigh(*P) && P + 1 != End && IsLow(P[1]))
                ++P;
            else
                FitsInPlace = false;
        }
    }
    if (!FitsInPlace) {
        FSeparate = RawToUtf8(FRaw);
        WipeQString(FRaw);
        FText = FSeparate;
        return;
    }
    // The write position never passes the first byte not yet read, so each character is read
    // before anything is written over it.
    char* const Out = reinterpret_cast<char*>(FRaw.data());
    char* Write = Out;
    const char16_t* Read = reinterpret_cast<const char16_t*>(FRaw.constData());
    while (Read != End) {
        if (*Read < 0x80)
            *Write++ = static_cast<char>(*Read++);
        else
            Write = PutUtf8(Read, End, Write, Read);
    }
    FText = std::span<char>(Out, static_cast<std::size_t>(Write - Out));
}

TDocumentUtf8::~TDocumentUtf8() {
    WipeQString(FRaw);
    WipeMemory(FSeparate.data(), FSeparate.size());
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

QString TDocumentText::Mid(qsizetype From, qsizetype Count) const {
    return FChanges.Mid(static_cast<int>(From), static_cast<int>(Count));
}

void TDocumentText::Replace(qsizetype From, qsizetype Count, const QString& Text) {
    const int Start = static_cast<int>(From);
    const int End = static_cast<int>(From + Count);
    QTextCursor Cursor(FEditor.document());
    if (Count > 0) {
        FChanges.ExpectRange(Start, End);
        Cursor.setPosition(Start);
        Cursor.setPosition(End, QTextCursor::KeepAnchor);
        Cursor.removeSelectedText();
        FChanges.Forget();
    }
    if (!Text.isEmpty()) {
        Cursor.setPosition(Start);
        Cursor.insertText(Text);
    }
}

void TDocumentText::SetWhole(const QString& Text) {
    const TDocumentChanges::TReplacing Replacing(FChanges, PlainTextUtf8ByteCount(Text));
    FEditor.setPlainText(Text);
}

void WipeQString(QString& Text) noexcept {
    if (!Text.isDetached()) {
        Text.clear(); // another copy shares the buffer; writing would only make a new one
        return;
    }
    WipeMemory(Text.data(), static_cast<std::size_t>(Text.size()) * sizeof(QChar));
    Text.clear();
}

} // namespace haw
