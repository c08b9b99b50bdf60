// The editor's raw text (QTextDocument::toRawText: lines joined by U+2029, the paragraph
// separator) in the forms the rest of the program counts and stores: line breaks as CR LF,
// characters as UTF-8.
#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <string>

class QTextBlock;
class QTextDocument;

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

// The UTF-8 byte count of a document's whole text (line breaks as CR LF), kept up to date as the
// document changes at a cost that follows the size of the change, not of the text: each block
// remembers what its non-ASCII characters add, and a block that is deleted takes its share with
// it. Create it before anything else listens to the document, so it is current for them.
class TDocumentBytes : public QObject {
public:
    explicit TDocumentBytes(QTextDocument* Document);

    [[nodiscard]] std::int64_t Count() const;

private:
    void Changed(int Position, int Removed, int Added);
    void Measure(QTextBlock Block);

    QTextDocument* FDocument;
    // Shared with the blocks, which may outlive this object while the document is torn down.
    std::shared_ptr<std::int64_t> FExtra;
};

// Overwrites the characters of a string we hold the only copy of, then empties it.
void WipeQString(QString& Text) noexcept;

} // namespace haw
