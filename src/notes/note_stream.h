// Reading and opening a note that arrives in pieces (from a pipe, or a file too large to hold
// twice), so that the memory needed stays the same for a note of any size.
#pragma once

#include "crypto/crypto.h"
#include "notes/base64.h"
#include "notes/envelope.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace haw {

// Reads the note in a text handed over in pieces as ExtractNote and then ReadNote read the whole
// text: the same note is found (quoted, or among other lines) and judged with the same status
// and detail. A byte-order mark before the text is passed over. Only the line under way and one
// piece of the text are held.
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

private:
    enum class TPhase : std::uint8_t { phSeek, phHead, phBody, phDone };

    bool NextLine(std::string_view& Line);
    bool Fill();
    void TakeLine(std::string_view Line);
    void TakeRegionLine(std::string_view Line, std::string_view Rest);
    void JudgeHead();
    void Decode(std::string_view Text);
    void PassWholeLines();
    void Flush();
    bool Verdict(TNoteStatus& Status, std::string& Detail);

    TSource FSource;
    std::string FChunk;
    std::size_t FPos = 0;
    std::size_t FLen = 0;
    bool FEof = false;
    bool FStarted = false;
    bool FSkipLf = false; // a CR ended the last line; an LF right after it belongs to it
    std::string FLine;

    TPhase FPhase = TPhase::phSeek;
    bool FFound = false;
    std::size_t FDepth = 0;
    std::size_t FIndex = 0; // lines of the note read so far, the START banner being line 0
    bool FEndFound = false;
    std::size_t FEndIndex = 0;
    std::string FHeaderLine;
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
    Bytes FOut;
    std::size_t FOutLen = 0;
};

// Opens the sealed bytes of a note read by TNoteStreamReader as they arrive, as
// OpenSealedInPlace opens them whole: the same key, and in the end the same status and detail.
class TNoteStreamOpener {
public:
    // Derives the key as OpenNote does; key-derivation failures propagate.
    TNoteStreamOpener(const THawEnvelope& Envelope, std::string_view Phrase);

    static constexpr std::size_t MaxAddExtra = TDecryptStream::MaxUpdateExtra;
    static constexpr std::size_t MaxFinishBytes = TDecryptStream::MaxFinishBytes;

    // Decrypts the next sealed bytes to Out (room for Sealed.size() + MaxAddExtra) and returns
    // the number of bytes written. None of them is authenticated before Finish says so.
    std::size_t Add(std::span<const std::uint8_t> Sealed, std::uint8_t* Out);
    // Checks the tag and writes the last plaintext bytes (at most MaxFinishBytes). False with
    // OpenNote's status and detail; the caller then wipes everything Add wrote.
    bool Finish(std::uint8_t* Out, std::size_t& Written, TNoteStatus& Status, std::string& Detail);

private:
    std::optional<TDecryptStream> FStream;
    TNoteStatus FStatus = TNoteStatus::nsOk;
    std::string FDetail;
};

} // namespace haw
