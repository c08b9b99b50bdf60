#include "ui/main_form_text.h"

#include "common/wipe.h"

#include <QTextBlock>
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

std::int64_t RawUtf8ByteCount(QStringView Raw) noexcept {
    const char16_t* P = Raw.utf16();
    const qsizetype Length = Raw.size();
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

QString EditorFromRaw(QString Raw) {
    Raw.replace(QChar(ParagraphSeparator), QStringLiteral("\r\n"));
    return Raw;
}

std::string RawToUtf8(QStringView Raw) {
    std::string Out;
    Out.reserve(static_cast<std::size_t>(RawUtf8ByteCount(Raw)));
    const char16_t* P = Raw.utf16();
    const qsizetype Length = Raw.size();
    for (qsizetype I = 0; I < Length; ++I) {
        const char16_t C = P[I];
        if (C < 0x80) {
            Out.push_back(static_cast<char>(C));
            continue;
        }
        if (C == ParagraphSeparator) {
            Out += "\r\n";
            continue;
        }
        char32_t Code = C;
        if (IsHigh(C) && I + 1 < Length && IsLow(P[I + 1])) {
            Code = 0x10000 + ((static_cast<char32_t>(C) - 0xD800) << 10) + (P[I + 1] - 0xDC00);
            ++I;
        } else if (IsHigh(C) || IsLow(C)) {
            Code = Replacement;
        }
        if (Code < 0x800) {
            Out.push_back(static_cast<char>(0xC0 | (Code >> 6)));
        } else if (Code < 0x10000) {
            Out.push_back(static_cast<char>(0xE0 | (Code >> 12)));
            Out.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
        } else {
            Out.push_back(static_cast<char>(0xF0 | (Code >> 18)));
            Out.push_back(static_cast<char>(0x80 | ((Code >> 12) & 0x3F)));
            Out.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
        }
        Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    }
    return Out;
}

namespace {

// What a block's non-ASCII characters add to its one byte per UTF-16 unit.
class TBlockBytes : public QTextBlockUserData {
public:
    TBlockBytes(std::shared_ptr<std::int64_t> Total, std::int64_t Extra)
        : FTotal(std::move(Total)), FExtra(Extra) {
        *FTotal += FExtra;
    }
    ~TBlockBytes() override { *FTotal -= FExtra; }
    TBlockBytes(const TBlockBytes&) = delete;
    TBlockBytes& operator=(const TBlockBytes&) = delete;

    void Set(std::int64_t Extra) {
        *FTotal += Extra - FExtra;
        FExtra = Extra;
    }

private:
    std::shared_ptr<std::int64_t> FTotal;
    std::int64_t FExtra;
};

} // namespace

TDocumentBytes::TDocumentBytes(QTextDocument* Document)
    : QObject(Document), FDocument(Document), FExtra(std::make_shared<std::int64_t>(0)) {
    for (QTextBlock Block = Document->begin(); Block.isValid(); Block = Block.next())
        Measure(Block);
    connect(Document, &QTextDocument::contentsChange, this, &TDocumentBytes::Changed);
}

std::int64_t TDocumentBytes::Count() const {
    // One byte per UTF-16 unit, one more for each line break (CR LF for one separator), plus
    // what the non-ASCII characters add. The document counts a final separator of its own.
    return (FDocument->characterCount() - 1) + (FDocument->blockCount() - 1) + *FExtra;
}

void TDocumentBytes::Changed(int Position, int, int Added) {
    QTextBlock Block = FDocument->findBlock(Position);
    QTextBlock Last = FDocument->findBlock(Position + Added);
    if (!Last.isValid())
        Last = FDocument->lastBlock();
    for (; Block.isValid(); Block = Block.next()) {
        Measure(Block);
        if (Block == Last)
            break;
    }
}

void TDocumentBytes::Measure(QTextBlock Block) {
    const QString Text = Block.text();
    const std::int64_t Extra = RawUtf8ByteCount(Text) - Text.size();
    if (auto* Data = dynamic_cast<TBlockBytes*>(Block.userData()))
        Data->Set(Extra);
    else
        Block.setUserData(new TBlockBytes(FExtra, Extra));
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
