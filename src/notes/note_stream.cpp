#include "notes/note_stream.h"

#include "common/ascii.h"
#include "common/utf8.h"
#include "common/wipe.h"
#include "crypto/suites.h"
#include "notes/extract.h"
#include "notes/reader_checks.h"

#include <algorithm>

namespace haw {

using namespace reading;

namespace {

// Sealed bytes gathered before they go to the sink.
constexpr std::size_t FlushBytes = std::size_t{1} << 20;

} // namespace

TNoteStreamReader::TNoteStreamReader(TSource Source, std::size_t PieceBytes)
    : FSource(std::move(Source)) {
    // Room for a byte-order mark at least, which is looked for in the first piece.
    FChunk.resize(std::max(PieceBytes, Utf8Bom.size() + 1));
}

TNoteStreamReader::~TNoteStreamReader() {
    // Any text may pass through here, plaintext around a note too.
    FChunk.resize(FChunk.capacity());
    WipeString(FChunk);
    FLine.resize(FLine.capacity());
    WipeString(FLine);
}

bool TNoteStreamReader::Fill() {
    if (FEof)
        return false;
    FPos = 0;
    FLen = FSource(FChunk.data(), FChunk.size());
    if (!FStarted) {
        // A byte-order mark before the text is not part of it, as when a text is opened.
        FStarted = true;
        while (FLen > 0 && FLen < Utf8Bom.size()) {
            const std::size_t More = FSource(FChunk.data() + FLen, FChunk.size() - FLen);
            if (More == 0)
                break;
            FLen += More;
        }
        if (std::string_view(FChunk.data(), FLen).starts_with(Utf8Bom))
            FPos = Utf8Bom.size();
    }
    FEof = FLen == 0;
    return FPos < FLen || (!FEof && Fill());
}

bool TNoteStreamReader::NextLine(std::string_view& Line) {
    FLine.clear();
    bool Any = false;
    for (;;) {
        if (FPos == FLen && !Fill()) {
            Line = FLine;
            return Any;
        }
        if (FSkipLf) {
            FSkipLf = false;
            if (FChunk[FPos] == '\n') {
                ++FPos;
                continue;
            }
        }
        const char* const Start = FChunk.data() + FPos;
        const char* const End = FChunk.data() + FLen;
        const char* Break = Start;
        while (Break != End && *Break != '\r' && *Break != '\n')
            ++Break;
        FLine.append(Start, Break);
        Any = true;
        FPos = static_cast<std::size_t>(Break - FChunk.data());
        if (Break != End) {
            FSkipLf = *Break == '\r';
            ++FPos;
            Line = FLine;
            return true;
        }
    }
}

void TNoteStreamReader::TakeLine(std::string_view Line) {
    std::string_view Rest;
    if (FPhase == TPhase::phSeek) {
        const std::size_t Depth = QuoteDepthOf(Line, Rest);
        if (IsNoteBanner(Rest, StartKind)) {
            FFound = true;
            FDepth = Depth;
            FIndex = 0;
            FPhase = TPhase::phHead;
        }
        return;
    }
    if (!StripQuote(Line, FDepth, Rest)) {
        // A line with fewer quote markers ends the quoted block, unless it is blank.
        if (!IsBlank(Line)) {
            FPhase = TPhase::phDone;
            return;
        }
        Rest = {};
    }
    TakeRegionLine(FDepth == 0 ? Line : Rest, Rest);
}

void TNoteStreamReader::TakeRegionLine(std::string_view Line, std::string_view Rest) {
    ++FIndex;
    if (IsNoteBanner(Rest, EndKind)) {
        FEndFound = true;
        FEndIndex = FIndex;
        FPhase = TPhase::phDone;
        return;
    }
    if (FIndex == 1) {
        FHeaderLine = Line;
    } else if (FIndex == 2) {
        FHeadStatus = TNoteStatus::nsBadHeader;
        THeaderValues H;
        FHeadGood = CheckHeader(FHeaderLine, H, FHeadStatus, FHeadDetail) &&
                    CheckKeyLine(Line, H.Cipher, FEnvelope, FHeadDetail);
        if (FHeadGood) {
            FHeadStatus = TNoteStatus::nsOk;
            FillEnvelope(H, FEnvelope);
        }
        FHeadJudged = true;
        FPhase = TPhase::phBody;
    } else {
        FBodyVisible = FBodyVisible || !IsBlank(Line);
        Decode(Line);
    }
}

void TNoteStreamReader::Decode(std::string_view Text) {
    if (!FHeadGood || FBodyBad)
        return;
    const std::size_t Room = Base64DecodedMaxLength(Text.size());
    if (FOut.size() < FOutLen + Room)
        FOut.resize(std::max(FOutLen + Room, 2 * FOut.size()));
    std::size_t Written = 0;
    FBodyBad = !FDecoder.Add(Text, FOut.data() + FOutLen, Written);
    FOutLen += Written;
    FSealedBytes += Written;
    if (FOutLen >= FlushBytes)
        Flush();
}

// Body lines as the program writes them are decoded straight from the piece: none of them can
// end the note, so they need not be taken one by one.
void TNoteStreamReader::PassWholeLines() {
    if (FDepth != 0 || !FHeadGood || FBodyBad)
        return;
    if (FSkipLf && FPos < FLen) {
        FSkipLf = false;
        if (FChunk[FPos] == '\n')
            ++FPos;
    }
    if (FSkipLf)
        return;
    const std::string_view Text(FChunk.data() + FPos, FLen - FPos);
    const std::size_t Room = Base64DecodedMaxLength(Text.size());
    if (FOut.size() < FOutLen + Room)
        FOut.resize(std::max(FOutLen + Room, 2 * FOut.size()));
    std::size_t Written = 0;
    const std::size_t Taken = FDecoder.AddWholeLines(Text, FOut.data() + FOutLen, Written);
    if (Taken == 0)
        return;
    FPos += Taken;
    FIndex += Taken / (BodyLineWidth + 2);
    FBodyVisible = true;
    FOutLen += Written;
    FSealedBytes += Written;
    if (FOutLen >= FlushBytes)
        Flush();
}

void TNoteStreamReader::Flush() {
    if (FOutLen > 0 && FSink != nullptr && *FSink)
        (*FSink)({FOut.data(), FOutLen});
    FOutLen = 0;
}

bool TNoteStreamReader::ReadHead(THawEnvelope& Envelope) {
    std::string_view Line;
    while (!FHeadJudged && FPhase != TPhase::phDone && NextLine(Line))
        TakeLine(Line);
    if (!FHeadGood)
        return false;
    Envelope = FEnvelope;
    return true;
}

bool TNoteStreamReader::ReadBody(const TSink& Sink, TNoteStatus& Status, std::string& Detail) {
    THawEnvelope Unused;
    (void)ReadHead(Unused);
    FSink = &Sink;
    std::string_view Line;
    for (;;) {
        if (FPhase == TPhase::phBody)
            PassWholeLines();
        if (FPhase == TPhase::phDone || !NextLine(Line))
            break;
        TakeLine(Line);
    }
    if (FHeadGood && !FBodyBad) {
        // A last group without its padding still gives a byte or two.
        std::size_t Written = 0;
        if (FOut.size() < FOutLen + 2)
            FOut.resize(FOutLen + 2);
        FBodyBad = !FDecoder.Finish(FOut.data() + FOutLen, Written);
        FOutLen += Written;
        FSealedBytes += Written;
    }
    Flush();
    FSink = nullptr;
    // What follows the note is read to its end, so a program writing to a pipe is not cut off.
    while (Fill()) {
    }
    return Verdict(Status, Detail);
}

bool TNoteStreamReader::Verdict(TNoteStatus& Status, std::string& Detail) {
    Detail.clear();
    Status = TNoteStatus::nsNotArmoured;
    if (!FFound)
        return false;
    Status = TNoteStatus::nsBadHeader;
    // The END banner must come at least three lines after the START banner.
    if (!FEndFound || FEndIndex < 3) {
        Detail = MissingEnd;
        return false;
    }
    if (!FHeadGood) {
        Status = FHeadStatus;
        Detail = FHeadDetail;
        return false;
    }
    if (!FBodyVisible) {
        Detail = BodyEmpty;
        return false;
    }
    Status = TNoteStatus::nsDamaged;
    if (FBodyBad) {
        Detail = BodyNotBase64;
        return false;
    }
    if (FSealedBytes < static_cast<std::uint64_t>(CipherTagBytes(FEnvelope.Cipher))) {
        Detail = BodyTooShort;
        return false;
    }
    Status = TNoteStatus::nsOk;
    return true;
}

TNoteStreamOpener::TNoteStreamOpener(const THawEnvelope& Envelope, std::string_view Phrase) {
    Bytes Key = NoteKey(Envelope, Phrase);
    TWipeGuard KeyGuard(Key);
    try {
        FStream.emplace(
            CipherDecryptStream(Envelope.Cipher, Key, Envelope.Nonce, ToBytes(Envelope.Header)));
    } catch (const EHawCrypto& E) {
        FStatus = TNoteStatus::nsDamaged;
        FDetail = E.what();
    }
}

std::size_t TNoteStreamOpener::Add(std::span<const std::uint8_t> Sealed, std::uint8_t* Out) {
    if (FStatus != TNoteStatus::nsOk)
        return 0;
    try {
        return FStream->Update(Sealed.data(), Sealed.size(), Out);
    } catch (const EHawCrypto& E) {
        FStatus = TNoteStatus::nsDamaged;
        FDetail = E.what();
    }
    return 0;
}

bool TNoteStreamOpener::Finish(std::uint8_t* Out, std::size_t& Written, TNoteStatus& Status,
                               std::string& Detail) {
    Written = 0;
    Status = FStatus;
    Detail = FDetail;
    if (Status != TNoteStatus::nsOk)
        return false;
    return RunCipherStep([&] { Written = FStream->Finish(Out); }, Status, Detail);
}

} // namespace haw
