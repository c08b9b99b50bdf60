#include "notes/note_stream.h"

#include "common/ascii.h"
#include "common/utf8.h"
#include "common/wipe.h"
#include "crypto/suites.h"
#include "notes/phrase_forms.h"
#include "notes/reader_checks.h"

#include <algorithm>
#include <cstring>

namespace haw {

using namespace reading;

namespace {

// Sealed bytes gathered before they go to the sink.
constexpr std::size_t FlushBytes = std::size_t{256} << 10;
// Base64 decoded in one step, so that the buffer behind the sink has a fixed size however long
// a line or a piece of the text is.
constexpr std::size_t DecodeStep = std::size_t{64} << 10;

} // namespace

TNoteStreamReader::TNoteStreamReader(TSource Source, std::size_t PieceBytes)
    : FSource(std::move(Source)) {
    // Room for a byte-order mark at least, which is looked for in the first piece.
    FChunkSize = std::max(PieceBytes, Utf8Bom.size() + 1);
    // Not filled first: a short text touches little of it.
    FChunk = std::make_unique_for_overwrite<char[]>(FChunkSize);
}

TNoteStreamReader::~TNoteStreamReader() {
    // Any text may pass through here, plaintext around a note too.
    WipeMemory(FChunk.get(), FChunkUsed);
}

bool TNoteStreamReader::Fill() {
    if (FEof)
        return false;
    FPos = 0;
    FNextCr = Unknown;
    FNextLf = Unknown;
    FLen = FSource(FChunk.get(), FChunkSize);
    if (!FStarted) {
        // A byte-order mark before the text is not part of it, as when a text is opened.
        FStarted = true;
        while (FLen > 0 && FLen < Utf8Bom.size()) {
            const std::size_t More = FSource(FChunk.get() + FLen, FChunkSize - FLen);
            if (More == 0)
                break;
            FLen += More;
        }
        if (std::string_view(FChunk.get(), FLen).starts_with(Utf8Bom))
            FPos = Utf8Bom.size();
    }
    FChunkUsed = std::max(FChunkUsed, FLen);
    FTextBytes += FLen - FPos;
    FEof = FLen == 0;
    return FPos < FLen || (!FEof && Fill());
}

// Where the next C at or after FPos stands in the piece (FLen for none). Found with memchr and
// remembered, so a piece with only one kind of line break is still scanned once.
std::size_t TNoteStreamReader::NextBreak(std::size_t& Cached, char C) const noexcept {
    if (Cached == Unknown || Cached < FPos) {
        const void* At = std::memchr(FChunk.get() + FPos, C, FLen - FPos);
        Cached = At ? static_cast<std::size_t>(static_cast<const char*>(At) - FChunk.get()) : FLen;
    }
    return Cached;
}

// The next line, handed on piece by piece as the text arrives; false at the end of the text.
bool TNoteStreamReader::ReadLine() {
    bool Any = false;
    for (;;) {
        if (FPos == FLen && !Fill()) {
            if (Any)
                EndLine();
            return Any;
        }
        if (FSkipLf) {
            FSkipLf = false;
            if (FChunk[FPos] == '\n') {
                ++FPos;
                continue;
            }
        }
        if (!Any) {
            Any = true;
            BeginLine();
        }
        const std::size_t Break = std::min(NextBreak(FNextCr, '\r'), NextBreak(FNextLf, '\n'));
        TakeText({FChunk.get() + FPos, Break - FPos});
        FPos = Break;
        if (Break != FLen) {
            FSkipLf = FChunk[Break] == '\r';
            ++FPos;
            EndLine();
            return true;
        }
    }
}

void TNoteStreamReader::BeginLine() {
    if (FPhase == TPhase::phSeek)
        ++FLines;
    FStage = TStage::stQuote;
    FLineBlank = true;
    FMarkers = FPhase == TPhase::phSeek ? 0 : FDepth;
    FBodyLine = TBodyLine::blLead;
    FLeadSpoils = false;
    FStartScan.Reset();
    FEndScan.Reset();
}

// Quote markers are taken as QuoteDepthOf (seeking) and StripQuote (in a note) take them.
void TNoteStreamReader::TakeText(std::string_view Text) {
    if (FPhase == TPhase::phDone)
        return;
    if (FStage == TStage::stQuote) {
        const bool Seeking = FPhase == TPhase::phSeek;
        std::size_t I = 0;
        for (; I < Text.size(); ++I) {
            const char C = Text[I];
            if (C == ' ' || C == '\t')
                continue;
            if (C == '>' && (Seeking || FMarkers > 0)) {
                FLineBlank = false;
                if (Seeking)
                    ++FMarkers;
                else
                    --FMarkers;
                continue;
            }
            FStage = !Seeking && FMarkers > 0 ? TStage::stTooFew : TStage::stText;
            break;
        }
        Text.remove_prefix(I);
    }
    if (FStage == TStage::stTooFew) {
        FLineBlank = FLineBlank && IsBlank(Text);
        return;
    }
    if (FStage == TStage::stText && !Text.empty())
        TakeLineText(Text);
}

void TNoteStreamReader::TakeLineText(std::string_view Text) {
    switch (FPhase) {
    case TPhase::phSeek:
        if (FLineBlank)
            FLineBlank = IsBlank(Text);
        // Most lines show at their first character that they are no banner.
        if (FStartScan.MayBeBanner())
            FStartScan.Add(Text);
        return;
    case TPhase::phHead:
        if (FEndScan.MayBeBanner())
            FEndScan.Add(Text);
        if (FIndex == 0)
            FHeaderScan.Add(Text);
        else if (FHeaderGood) // the key line matters only after a good header
            FKeyScan.Add(Text);
        return;
    case TPhase::phBody:
        TakeBodyText(Text);
        return;
    case TPhase::phDone:
        return;
    }
}

// A body line that is not the END banner is decoded as it comes. Only a line whose first visible
// character is an asterisk can be that banner, and such a line is no Base64 either: it is read
// to its end without being kept.
void TNoteStreamReader::TakeBodyText(std::string_view Text) {
    if (FBodyLine == TBodyLine::blLead) {
        std::size_t I = 0;
        while (I < Text.size() && static_cast<unsigned char>(Text[I]) <= 0x20) {
            FLeadSpoils = FLeadSpoils || (Text[I] != ' ' && Text[I] != '\t');
            ++I;
        }
        if (I == Text.size())
            return;
        Text.remove_prefix(I);
        if (Text.front() == '*') {
            FBodyLine = TBodyLine::blBanner;
        } else {
            FBodyLine = TBodyLine::blBase64;
            FBodyVisible = true;
            if (FLeadSpoils)
                SpoilBody();
        }
    }
    if (FBodyLine == TBodyLine::blBanner)
        FEndScan.Add(Text);
    else
        Decode(Text);
}

void TNoteStreamReader::EndLine() {
    switch (FPhase) {
    case TPhase::phSeek:
        if (FStage == TStage::stText && FStartScan.IsBanner()) {
            FFound = true;
            FFirstLine = FLines;
            FDepth = FMarkers;
            FIndex = 0;
            FPhase = TPhase::phHead;
        } else {
            FVisibleBefore = FVisibleBefore || !FLineBlank;
        }
        return;
    case TPhase::phHead:
    case TPhase::phBody:
        if (FStage != TStage::stText && FMarkers > 0) {
            // A line with fewer quote markers ends the quoted block, unless it is blank: then
            // it is an empty line of the note.
            if (!FLineBlank) {
                FPhase = TPhase::phDone;
                FVisibleAfter = true;
                return;
            }
        }
        EndNoteLine();
        return;
    case TPhase::phDone:
        return;
    }
}

void TNoteStreamReader::EndNoteLine() {
    ++FIndex;
    if (FEndScan.IsBanner()) {
        FEndFound = true;
        FEndIndex = FIndex;
        FPhase = TPhase::phDone;
        return;
    }
    if (FIndex == 1) {
        FHeadStatus = TNoteStatus::nsBadHeader;
        FHeaderGood = FHeaderScan.Check(FHeaderValues, FHeadStatus, FHeadDetail);
    } else if (FIndex == 2) {
        FHeadGood = FHeaderGood && FKeyScan.Check(FHeaderValues.Cipher, FEnvelope, FHeadDetail);
        if (FHeadGood) {
            FHeadStatus = TNoteStatus::nsOk;
            FillEnvelope(FHeaderValues, FEnvelope);
        }
        FHeadJudged = true;
        FPhase = TPhase::phBody;
    } else {
        EndBodyLine();
    }
}

// What decoding the rest of a line would have said of it.
void TNoteStreamReader::EndBodyLine() {
    FBodyVisible = FBodyVisible || FBodyLine == TBodyLine::blBanner;
    if (FBodyLine == TBodyLine::blBanner || (FBodyLine == TBodyLine::blLead && FLeadSpoils))
        SpoilBody();
}

void TNoteStreamReader::SpoilBody() {
    FBodyBad = FBodyBad || FHeadGood;
}

std::uint8_t* TNoteStreamReader::OutAt() {
    if (!FOut)
        FOut = std::make_unique_for_overwrite<std::uint8_t[]>(FlushBytes +
                                                              Base64DecodedMaxLength(DecodeStep));
    return FOut.get() + FOutLen;
}

void TNoteStreamReader::Decoded(std::size_t Written) {
    FOutLen += Written;
    FSealedBytes += Written;
    if (FOutLen >= FlushBytes)
        Flush();
}

void TNoteStreamReader::Decode(std::string_view Text) {
    while (!Text.empty() && FHeadGood && !FBodyBad) {
        const std::string_view Step = Text.substr(0, DecodeStep);
        Text.remove_prefix(Step.size());
        std::size_t Written = 0;
        FBodyBad = !FDecoder.Add(Step, OutAt(), Written);
        Decoded(Written);
    }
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
    for (;;) {
        const std::string_view Text(FChunk.get() + FPos, std::min(FLen - FPos, DecodeStep));
        std::size_t Written = 0;
        const std::size_t Taken = FDecoder.AddWholeLines(Text, OutAt(), Written);
        if (Taken == 0)
            return;
        FPos += Taken;
        FIndex += Taken / (BodyLineWidth + 2);
        FBodyVisible = true;
        Decoded(Written);
    }
}

void TNoteStreamReader::Flush() {
    if (FOutLen > 0 && FSink != nullptr && *FSink)
        (*FSink)({FOut.get(), FOutLen});
    FOutLen = 0;
}

bool TNoteStreamReader::ReadHead(THawEnvelope& Envelope) {
    while (!FHeadJudged && FPhase != TPhase::phDone && ReadLine()) {
    }
    if (!FHeadGood)
        return false;
    Envelope = FEnvelope;
    return true;
}

bool TNoteStreamReader::ReadBody(const TSink& Sink, TNoteStatus& Status, std::string& Detail) {
    THawEnvelope Unused;
    (void)ReadHead(Unused);
    FSink = &Sink;
    for (;;) {
        if (FPhase == TPhase::phBody)
            PassWholeLines();
        if (FPhase == TPhase::phDone || !ReadLine())
            break;
    }
    if (FHeadGood && !FBodyBad) {
        // A last group without its padding still gives a byte or two.
        std::size_t Written = 0;
        FBodyBad = !FDecoder.Finish(OutAt(), Written);
        Decoded(Written);
    }
    Flush();
    FSink = nullptr;
    PassRest();
    return Verdict(Status, Detail);
}

// What follows the note is read to its end, so a program writing to a pipe is not cut off; all
// that is kept of it is whether it is blank.
void TNoteStreamReader::PassRest() {
    do {
        FVisibleAfter = FVisibleAfter || !IsBlank({FChunk.get() + FPos, FLen - FPos});
        FPos = FLen;
    } while (Fill());
}

TNoteLocation TNoteStreamReader::Location() const {
    TNoteLocation Where;
    if (!FFound)
        return Where;
    Where.Found = true;
    Where.EndFound = FEndFound;
    Where.FirstLine = FFirstLine;
    // The note's lines were counted as they came, the END banner being the last.
    Where.LastLine = FFirstLine + FIndex;
    Where.QuoteDepth = FDepth;
    Where.Surrounded = FVisibleBefore || FVisibleAfter;
    return Where;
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
    const TPhraseForms Forms(Phrase, !AsciiSameText(Envelope.Kdf, KdfNone));
    SecretBytes Key = NoteKey(Envelope, Forms.Form(0));
    // The sealed bytes go by once: every form's key is needed from the start. Only a phrase
    // whose forms differ pays for more than one.
    FOthers.resize(Forms.Count() - 1);
    for (std::size_t I = 1; I < Forms.Count(); ++I)
        FOthers[I - 1].Key = NoteKey(Envelope, Forms.Form(I));
    const Bytes Aad = ToBytes(Envelope.Header);
    try {
        FStream.emplace(CipherDecryptStream(Envelope.Cipher, Key, Envelope.Nonce, Aad));
        for (TOtherForm& Other : FOthers)
            Other.Stream.emplace(
                CipherDecryptStream(Envelope.Cipher, Other.Key, Envelope.Nonce, Aad));
    } catch (const EHawCrypto& E) {
        FStatus = TNoteStatus::nsDamaged;
        FDetail = E.what();
    }
    if (!FOthers.empty()) {
        FTypedKey = std::move(Key);
        FCipher = Envelope.Cipher;
        FNonce = Envelope.Nonce;
    }
}

std::size_t TNoteStreamOpener::Add(std::span<const std::uint8_t> Sealed, std::uint8_t* Out) {
    if (FStatus != TNoteStatus::nsOk)
        return 0;
    if (!FOthers.empty() && FScratch.size() < Sealed.size() + MaxAddExtra) {
        // Emptied first, so growing copies nothing; the old block is wiped as it is freed.
        FScratch.clear();
        FScratch.resize(Sealed.size() + MaxAddExtra);
    }
    for (TOtherForm& Other : FOthers) {
        try {
            if (Other.Stream)
                (void)Other.Stream->Update(Sealed.data(), Sealed.size(), FScratch.data());
        } catch (const EHawCrypto&) {
            // This form is out; the typed form's outcome is the one to report.
            Other.Stream.reset();
        }
    }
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
    if (RunCipherStep([&] { Written = FStream->Finish(Out); }, Status, Detail) ||
        Status != TNoteStatus::nsWrongPhrase)
        return Status == TNoteStatus::nsOk;
    // The typed form fails at the tag: the first other form that gets past it decides.
    for (TOtherForm& Other : FOthers) {
        if (!Other.Stream)
            continue;
        TNoteStatus OtherStatus = TNoteStatus::nsOk;
        std::string OtherDetail;
        const bool Opened = RunCipherStep(
            [&] {
                Written = Other.Stream->Finish(Out);
                FRecast.emplace(CipherDecryptRecast(FCipher, FTypedKey, Other.Key, FNonce));
            },
            OtherStatus, OtherDetail);
        if (OtherStatus == TNoteStatus::nsWrongPhrase)
            continue;
        if (!Opened) {
            WipeMemory(Out, Written);
            Written = 0;
        }
        Status = Opened ? TNoteStatus::nsOk : OtherStatus;
        Detail = OtherDetail;
        return Opened;
    }
    return false;
}

void TNoteStreamOpener::Recast(std::span<std::uint8_t> Plain) {
    if (FRecast)
        FRecast->Update(Plain.data(), Plain.size());
}

} // namespace haw
