// The judgements of a note's lines for a line handed over in pieces, so that a line of any length
// is judged in little memory: whether it is a banner, the header's fields and the key line. Each
// says exactly what the whole-line form says of the same line.
#pragma once

#include "notes/base64.h"
#include "notes/reader_checks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace haw::reading {

// Whether a word has occurred in a text handed over a character at a time, ASCII letter case
// ignored.
class TWordScan {
public:
    explicit TWordScan(std::string_view Word);
    void Reset() noexcept;
    void Add(char C) noexcept;
    [[nodiscard]] bool Found() const noexcept { return FFound; }

private:
    static constexpr std::size_t MaxWord = 16;
    std::string FWord;                         // upper case
    std::array<std::uint8_t, MaxWord> FBack{}; // longest proper border of each prefix
    std::size_t FMatched = 0;
    bool FFound = false;
};

// IsNoteBanner for a line handed over in pieces: the first and the last character above U+0020
// are asterisks, and the kind word and the product word occur (blanks between words collapse to
// one space, so no word can straddle them).
class TBannerScan {
public:
    explicit TBannerScan(std::string_view Kind);
    void Reset() noexcept;
    void Add(std::string_view Text) noexcept;
    // False once the line's first visible character is other than an asterisk.
    [[nodiscard]] bool MayBeBanner() const noexcept { return !FRefused; }
    [[nodiscard]] bool IsBanner() const noexcept;

private:
    TWordScan FKind;
    TWordScan FProduct;
    bool FAnyVisible = false;
    bool FRefused = false;
    char FLastVisible = 0;
};

// The header line handed over in pieces, kept as CheckHeaderFields takes it: the fields it reads
// and how many there are. A field read only as the magic word or as a number keeps its first
// characters, with its leading zeros cut to two, which is all a number or the magic word can be;
// a name that a detail may quote keeps its first KeptNameBytes bytes.
class THeaderScan {
public:
    THeaderScan() = default;
    THeaderScan(const THeaderScan&) = delete;
    THeaderScan& operator=(const THeaderScan&) = delete;
    ~THeaderScan();

    void Add(std::string_view Text);
    // After the line's last piece.
    bool Check(THeaderValues& H, TNoteStatus& Status, std::string& Detail);

private:
    void AddVisible(char C);
    void AddShort(char C);
    void EndField();

    std::array<std::string, HeaderFieldsRead> FFields;
    std::size_t FCount = 0; // fields ended so far
    std::string FField;     // the field under way
    std::string FBlanks;    // characters at or below U+0020 after its last visible one, as many
                            // as the field can keep
    bool FVisible = false;  // it has a visible character
    bool FWhole = false;    // it is a name a detail may quote, not cut as a number
};

// The key line handed over in pieces, judged as CheckKeyLine judges it whole: pair by pair, from
// left to right. A name keeps its first KeptNameBytes bytes, as a detail may quote it; a value is
// decoded as it comes.
class TKeyLineScan {
public:
    TKeyLineScan() = default;
    TKeyLineScan(const TKeyLineScan&) = delete;
    TKeyLineScan& operator=(const TKeyLineScan&) = delete;
    ~TKeyLineScan();

    void Add(std::string_view Text);
    // After the line's last piece; Envelope gets the salt and the nonce.
    bool Check(const std::string& Cipher, THawEnvelope& Envelope, std::string& Detail);

private:
    enum class TPart : std::uint8_t { kpName, kpValue, kpRefused };

    void StartValue();
    void AddValue(std::string_view Run);
    void EndPiece();
    void Refuse(std::string_view Why, std::string_view Name = {});

    TPart FPart = TPart::kpName;
    bool FLineVisible = false;  // the line's leading blanks are behind
    bool FPieceStart = true;    // nothing of the piece under way has come
    bool FPieceVisible = false; // it has a visible character
    std::string FName;          // lower case, trimmed at its start, KeptNameBytes at most
    std::string FNameBlanks;    // characters at or below U+0020 after the name's last visible one,
                                // KeptNameBytes at most
    bool FSaltValue = false;    // the value under way is the salt's, not the nonce's
    bool FValueVisible = false;
    bool FValueBlanks = false; // a character at or below U+0020 followed its last visible one
    TBase64Decoder FDecoder;
    Bytes FValue; // its first bytes, enough for any size the checks accept
    std::uint64_t FValueSize = 0;
    Bytes FSalt;
    Bytes FNonce;
    std::uint64_t FSaltSize = 0;
    std::uint64_t FNonceSize = 0;
    bool FHaveSalt = false;
    bool FHaveNonce = false;
    std::string FDetail;
};

} // namespace haw::reading
