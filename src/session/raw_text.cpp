#include "session/raw_text.h"

#include "common/bytes.h"
#include "common/wipe.h"

#include <QStringDecoder>
#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// What decides a decoded text's byte count besides its UTF-8 length: setPlainText makes a lone CR
// or LF a break of two bytes and keeps CR LF at two, and a paragraph separator or a frame mark
// (three bytes each) becomes a break of two too.
struct TBreaks {
    std::int64_t Cr = 0;
    std::int64_t Lf = 0;
    std::int64_t CrLf = 0;
    std::int64_t Shortened = 0; // U+2029, U+FDD0, U+FDD1
    bool AfterCr = false;

    void Ascii(char16_t C) noexcept {
        Cr += int{C == u'\r'};
        Lf += int{C == u'\n'};
        CrLf += int{AfterCr && C == u'\n'};
        AfterCr = C == u'\r';
    }
    // The bits of 16 bytes, lowest first.
    void Block(unsigned CrBits, unsigned LfBits, int Count) noexcept {
        Cr += std::popcount(CrBits);
        Lf += std::popcount(LfBits);
        CrLf += std::popcount(((CrBits << 1) | unsigned{AfterCr}) & LfBits);
        AfterCr = ((CrBits >> (Count - 1)) & 1U) != 0;
    }
};

} // namespace

TUtf8Verdict DecodeFileText(std::string_view Data, QString& Text, std::int64_t& Bytes) {
    Text.clear();
    Bytes = 0;
    if (LooksLikeUtf16(Data))
        return {TUtf8Problem::upUtf16, 0};
    const std::size_t Mark = Data.starts_with(Utf8Bom) ? Utf8Bom.size() : 0;
    const auto* In = reinterpret_cast<const unsigned char*>(Data.data()) + Mark;
    const std::size_t Size = Data.size() - Mark;
    // No character takes more UTF-16 units than it has bytes.
    QString Out(static_cast<qsizetype>(Size), Qt::Uninitialized);
    AdviseLargeBuffer(Out.data(), Size * sizeof(QChar));
    char16_t* const First = reinterpret_cast<char16_t*>(Out.data());
    char16_t* Write = First;
    TBreaks Breaks;
    const auto Refuse = [&](TUtf8Problem Problem, std::size_t At) {
        WipeQString(Out);
        return TUtf8Verdict{Problem, Mark + At};
    };
    std::size_t I = 0;
    while (I < Size) {
#if defined(__SSE2__)
        // ASCII sixteen bytes at a time: widened, its line breaks counted from bit masks. The
        // units past the first byte that is not ASCII are written over by what follows.
        const __m128i Zero = _mm_setzero_si128();
        while (I + 16 <= Size) {
            const __m128i Sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + I));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(Write), _mm_unpacklo_epi8(Sixteen, Zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(Write + 8),
                             _mm_unpackhi_epi8(Sixteen, Zero));
            const auto High = static_cast<unsigned>(_mm_movemask_epi8(Sixteen));
            const int Ascii = High == 0 ? 16 : std::countr_zero(High);
            if (Ascii > 0) {
                const unsigned Keep = Ascii == 16 ? 0xFFFFU : (1U << Ascii) - 1;
                const auto CrBits = static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(Sixteen, _mm_set1_epi8('\r'))));
                const auto LfBits = static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(Sixteen, _mm_set1_epi8('\n'))));
                Breaks.Block(CrBits & Keep, LfBits & Keep, Ascii);
                I += static_cast<std::size_t>(Ascii);
                Write += Ascii;
            }
            if (Ascii < 16)
                break;
        }
        if (I >= Size)
            break;
#endif
        const unsigned char Lead = In[I];
        if (Lead < 0x80) {
            *Write++ = Lead;
            Breaks.Ascii(Lead);
            ++I;
            continue;
        }
        // Judged as JudgeUtf8 judges it: a tail byte out of range makes the sequence ill-formed,
        // the end of the data before the last one cuts it short.
        const TUtf8Lead Form = Utf8Lead(Lead);
        if (Form.Tail == 0)
            return Refuse(TUtf8Problem::upInvalidByte, I);
        char32_t Code = Lead & (0x7FU >> (Form.Tail + 1));
        for (std::size_t K = 1; K <= Form.Tail; ++K) {
            if (I + K >= Size)
                return Refuse(TUtf8Problem::upCutShort, I);
            const unsigned char Next = In[I + K];
            if (Next < (K == 1 ? Form.Low : 0x80) || Next > (K == 1 ? Form.High : 0xBF))
                return Refuse(TUtf8Problem::upInvalidByte, I);
            Code = (Code << 6) | (Next & 0x3FU);
        }
        if (Code >= 0x10000) {
            *Write++ = QChar::highSurrogate(Code);
            *Write++ = QChar::lowSurrogate(Code);
        } else {
            *Write++ = static_cast<char16_t>(Code);
            Breaks.Shortened += int{Code == ParagraphSeparator || Code == 0xFDD0 || Code == 0xFDD1};
        }
        Breaks.AfterCr = false;
        I += Form.Tail + 1;
    }
    Out.truncate(Write - First);
    Text = std::move(Out);
    Bytes = static_cast<std::int64_t>(Size) - Breaks.Shortened + Breaks.Cr + Breaks.Lf -
            2 * Breaks.CrLf;
    return {};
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

void RawUtf8Pieces(QStringView Raw, std::size_t MaxPiece,
                   const std::function<void(std::string_view)>& Sink) {
    TPieceWriter Writer(MaxPiece, Sink);
    Writer.Write(Raw);
    Writer.Flush();
}

TRawUtf8::TRawUtf8(QString Raw) : FRaw(std::move(Raw)) {
    if (!FRaw.isDetached()) {
        // The caller keeps the text, so it is not ours to write over; and a UTF-8 copy is half
        // the size of a UTF-16 one to fill. From here on FRaw's buffer is its own.
        FSeparate = RawToUtf8(FRaw);
        FRaw = QString();
        FText = FSeparate;
        return;
    }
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

TRawUtf8::~TRawUtf8() {
    WipeQString(FRaw);
    WipeMemory(FSeparate.data(), FSeparate.size());
}

void WipeQString(QString& Text) noexcept {
    if (!Text.isDetached()) {
        Text.clear(); // another copy shares the buffer; writing would only make a new one
        return;
    }
    // The whole buffer: a text shortened in place keeps its old characters after its end, and
    // one shortened at the front keeps them before its start.
    QString::DataPointer& Data = Text.data_ptr();
    WipeMemory(Data.data() - Data.freeSpaceAtBegin(),
               static_cast<std::size_t>(Data.constAllocatedCapacity()) * sizeof(QChar));
    Text.clear();
}

} // namespace haw
