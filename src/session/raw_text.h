// The editor's raw text (QTextDocument::toRawText: lines joined by U+2029, the paragraph
// separator) in the forms the rest of the program counts and stores: line breaks as CR LF,
// characters as UTF-8. QtCore only.
#pragma once

#include "common/utf8.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace haw {

// True when every character is U+0020 or lower, as the note format trims lines.
[[nodiscard]] bool IsBlankLine(QStringView Line) noexcept;

// UTF-8 bytes of Raw with each U+2029 written as CR LF (2 bytes). A lone surrogate counts as
// U+FFFD, as RawToUtf8 writes it.
[[nodiscard]] std::int64_t RawUtf8ByteCount(QStringView Raw) noexcept;

// Raw with each U+2029 replaced by CR LF.
[[nodiscard]] QString EditorFromRaw(QString Raw);

// Raw as UTF-8 with each U+2029 written as CR LF; exactly RawUtf8ByteCount(Raw) bytes.
[[nodiscard]] std::string RawToUtf8(QStringView Raw);

// UTF-8 bytes of Text as QTextDocument::setPlainText takes it: CR LF, CR, LF and U+2029 each
// become a line break, which counts 2 (CR LF).
[[nodiscard]] std::int64_t PlainTextUtf8ByteCount(QStringView Text) noexcept;

// Valid UTF-8 as the editor's text: a leading U+FEFF is kept as a character (QString::fromUtf8
// would drop it). The string is advised onto huge pages before it is filled, as a text of many
// megabytes otherwise spends more time faulting its pages in than decoding.
[[nodiscard]] QString DecodeUtf8Text(std::string_view Utf8);

// A file's bytes as the editor opens them, checked, decoded and counted in one pass: the verdict
// is JudgeUtf8's, and with upNone Text is DecodeUtf8Text(WithoutBom(Data)) and Bytes its
// PlainTextUtf8ByteCount. Otherwise Text is left empty, what was decoded of it wiped.
[[nodiscard]] TUtf8Verdict DecodeFileText(std::string_view Data, QString& Text,
                                          std::int64_t& Bytes);

// Raw as Qt's plain-text copy gives it: line and paragraph separators as LF, no-break spaces as
// spaces. Changes Raw in place.
void RawToClipboardText(QString& Raw) noexcept;

// Raw as UTF-8 with CR LF line breaks, handed out in pieces of at most MaxPiece bytes (a
// character is never split), each wiped after Sink has seen it.
void RawUtf8Pieces(QStringView Raw, std::size_t MaxPiece,
                   const std::function<void(std::string_view)>& Sink);

// Raw as UTF-8 with CR LF line breaks, written over Raw's own UTF-16 buffer when no character
// needs more bytes than it had (as for a note, which is ASCII), so a large note is held once
// rather than twice; otherwise, or when the caller keeps a copy of Raw, in a buffer of its own.
// Wiped when it goes.
class TRawUtf8 {
public:
    explicit TRawUtf8(QString Raw);
    ~TRawUtf8();
    TRawUtf8(const TRawUtf8&) = delete;
    TRawUtf8& operator=(const TRawUtf8&) = delete;

    [[nodiscard]] std::span<char> Text() noexcept { return FText; }

private:
    QString FRaw;
    std::string FSeparate;
    std::span<char> FText;
};

// Overwrites the buffer of a string we hold the only copy of, its spare room included, then
// empties it.
void WipeQString(QString& Text) noexcept;

} // namespace haw
