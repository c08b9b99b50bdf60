// Reading and opening a note that arrives in pieces (from a pipe, or a file too large to hold
// twice), so that the memory needed stays the same for a note of any size.
#pragma once

#include "crypto/crypto.h"
#include "notes/base64.h"
#include "notes/envelope.h"
#include "notes/extract.h"
#include "notes/line_scan.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace haw {

// Reads the note in a text handed over in pieces as ExtractNote and then ReadNote read the whole
// text: the same note is found (quoted, or among other lines) at the same place and judged with
// the same status and detail. A byte-order mark before the text is passed over. Lines are judged
// as they come, never held whole, so a line of any length costs no more memory than a short one.
class TNoteStreamReader {
public:
    // Fills Buffer with up to Size bytes of the text; 0 at its end. What it raises passes through.
    using TSource = std::function<std::size_t(char* Buffer, std::size_t Size)>;
    // Takes the sealed bytes of the body as they are decoded.
    using TSink = std::function<void(std::span<const std::uint8_t> Sealed)>;

    // The text is asked for PieceBytes at a time.
    static constexpr std::size_t DefaultPieceBytes = std::size_t{1} << 20;
    explicit TNoteStreamReader(TSource Source, std::size_t PieceBytes = DefaultPieceBytes);
    TNoteStreamReader(const TNoteStreamReader&) = delete;
    TNoteStreamReader& operator=(const TNoteStreamReader&) = delete;
    ~TNoteStreamReader();

    // Reads to the end of the key line. True when a note starts there whose header and key line
    // are good: Envelope then holds their values (its Sealed stays empty). False otherwise;
    // ReadBody still gives the verdict, which may name an earlier fault of the whole text.
    bool ReadHead(THawEnvelope& Envelope);
    // Reads the rest of the text, handing the body's sealed bytes to Sink when the head was good
    // and Sink is set. True when the whole note is good; otherwise Status and Detail are what
    // ReadNote gives for the whole text. Nothing handed to Sink is trustworthy before true.
    bool ReadBody(const TSink& Sink, TNoteStatus& Status, std::string& Detail);

    // After ReadBody: where the note stood, as ExtractNote tells it for the text without its
    // byte-order mark; the text's size in bytes, that mark not counted; and the number of sealed
    // bytes of a note ReadBody found good.
    [[nodiscard]] TNoteLocation Location() const;
    [[nodiscard]] std::uint64_t TextBytes() const noexcept { return FTextBytes; }
    [[nodiscard]] std::uint64_t SealedBytes() const noexcept { return FSealedBytes; }

private:
    enum class TPhase : std::uint8_t { phSeek, phHead, phBody, phDone };
    // How far the line under way has come.
    enum class TStage : std::uint8_t {
        stQuote,  // its quote markers and the blanks around them
        stText,   // the text after them
        stTooFew, // fewer markers than the note's: it ends the note unless it is blank
    };
    // A body line once its first visible character has come.
    enum class TBodyLine : std::uint8_t {
        blLead,   // none yet
        blBase64, // decoded as it comes
        blBanner, // an asterisk: the END banner, or no Base64
    };

    static constexpr std::size_t Unknown = ~std::size_t{0};
    std::size_t NextBreak(std::size_t& Cached, char C) const noexcept;
    bool ReadLine();
    bool Fill();
    void BeginLine();
    void TakeText(std::string_view Text);
    void TakeLineText(std::string_view Text);
    void TakeBodyText(std::string_view Text);
    void EndLine();
    void EndNoteLine();
    void EndBodyLine();
    void SpoilBody();
    std::uint8_t* OutAt();
    void Decoded(std::size_t Written);
    void Decode(std::string_view Text);
    void PassWholeLines();
    void Flush();
    void PassRest();
    bool Verdict(TNoteStatus& Status, std::string& Detail);

    TSource FSource;
    std::unique_ptr<char[]> FChunk; // the piece of the text under way
    std::size_t FChunkSize = 0;
    std::size_t FChunkUsed = 0; // bytes of it ever filled, wiped at the end
    std::size_t FPos = 0;
    std::size_t FLen = 0;
    bool FEof = false;
    bool FStarted = false;
    std::uint64_t FTextBytes = 0;
    bool FSkipLf = false;          // a CR ended the last line; an LF right after it belongs to it
    std::size_t FNextCr = Unknown; // in the piece
    std::size_t FNextLf = Unknown;

    // The line under way.
    TStage FStage = TStage::stQuote;
    bool FLineBlank = true;   // nothing above U+0020 so far
    std::size_t FMarkers = 0; // seeking: markers counted; in a note: markers still to strip
    TBodyLine FBodyLine = TBodyLine::blLead;
    bool FLeadSpoils = false; // before its first visible character, one that Base64 refuses
    reading::TBannerScan FStartScan{StartKind};
    reading::TBannerScan FEndScan{EndKind};

    TPhase FPhase = TPhase::phSeek;
    std::size_t FLines = 0;      // lines begun while the note is sought
    bool FVisibleBefore = false; // a line before the note's is not blank
    bool FVisibleAfter = false;  // nor one after it
    bool FFound = false;
    std::size_t FFirstLine = 0;
    std::size_t FDepth = 0;
    std::size_t FIndex = 0; // lines of the note read so far, the START banner being line 0
    bool FEndFound = false;
    std::size_t FEndIndex = 0;
    reading::THeaderScan FHeaderScan;
    reading::TKeyLineScan FKeyScan;
    reading::THeaderValues FHeaderValues;
    bool FHeaderGood = false;
    bool FHeadJudged = false;
    bool FHeadGood = false;
    TNoteStatus FHeadStatus = TNoteStatus::nsBadHeader;
    std::string FHeadDetail;
    THawEnvelope FEnvelope;

    const TSink* FSink = nullptr;
    bool FBodyVisible = false;
    bool FBodyBad = false;
    TBase64Decoder FDecoder;
    std::uint64_t FSealedBytes = 0;
    std::unique_ptr<std::uint8_t[]> FOut; // sealed bytes for the sink
    std::size_t FOutLen = 0;
};

// Opens the sealed bytes of a note read by TNoteStreamReader as they arrive, as
// OpenSealedInPlace opens them whole: the same key, and in the end the same status and detail.
// The bytes go by once, so every form of the phrase (see TPhraseForms) is tried alongside the
// typed one; should another form be the one that opens the note, what Add wrote came from the
// typed form and Recast turns it into the note's plaintext.
class TNoteStreamOpener {
public:
    // Derives the key as OpenNote does, for every form of the phrase; key-derivation failures
    // propagate.
    TNoteStreamOpener(const THawEnvelope& Envelope, std::string_view Phrase);

    static constexpr std::size_t MaxAddExtra = TDecryptStream::MaxUpdateExtra;
    static constexpr std::size_t MaxFinishBytes = TDecryptStream::MaxFinishBytes;

    // Decrypts the next sealed bytes to Out (room for Sealed.size() + MaxAddExtra) and returns
    // the number of bytes written. None of them is authenticated before Finish says so.
    std::size_t Add(std::span<const std::uint8_t> Sealed, std::uint8_t* Out);
    // Checks the tag and writes the last plaintext bytes (at most MaxFinishBytes). False with
    // OpenNote's status and detail; the caller then wipes everything Add wrote.
    bool Finish(std::uint8_t* Out, std::size_t& Written, TNoteStatus& Status, std::string& Detail);

    // True after a Finish that opened the note with another form of the phrase than the typed
    // one. Everything Add wrote must then pass through Recast, in order and in pieces of whole
    // 16-byte blocks (the last one too), before it is used; what Finish wrote is already right.
    [[nodiscard]] bool NeedsRecast() const noexcept { return FRecast.has_value(); }
    void Recast(std::span<std::uint8_t> Plain);

private:
    // Another form of the phrase, decrypted alongside the typed one to a scratch buffer.
    struct TOtherForm {
        SecretBytes Key;
        std::optional<TDecryptStream> Stream;
    };

    std::optional<TDecryptStream> FStream; // the typed form's: what Add writes
    TNoteStatus FStatus = TNoteStatus::nsOk;
    std::string FDetail;
    std::vector<TOtherForm> FOthers;
    SecretBytes FTypedKey; // kept only while there are other forms
    SecretBytes FScratch;
    std::string FCipher;
    Bytes FNonce;
    std::optional<TDecryptRecast> FRecast;
};

} // namespace haw
