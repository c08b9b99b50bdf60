#include "notes/line_scan.h"

#include "common/ascii.h"
#include "common/wipe.h"

#include <algorithm>

namespace haw::reading {

namespace {

bool IsVisible(char C) noexcept {
    return static_cast<unsigned char>(C) > 0x20;
}

// No number is longer: a sign, a two-character prefix, two zeros and ten digits.
constexpr std::size_t ShortFieldMax = 16;

// Whether a field read as a number already holds two leading zeros after its sign and prefix:
// another zero there changes nothing TryParseInt32 says. Two, not one, so that "00x5" cannot
// become the hexadecimal "0x5".
bool HasLeadingZeros(std::string_view F) noexcept {
    std::size_t At = !F.empty() && (F[0] == '+' || F[0] == '-') ? 1 : 0;
    if (F.size() < At + 2)
        return false;
    if (F[At] == '$' || F[At] == 'x' || F[At] == 'X')
        ++At;
    else if (F[At] == '0' && (F[At + 1] == 'x' || F[At + 1] == 'X'))
        At += 2;
    return F.size() == At + 2 && F[At] == '0' && F[At + 1] == '0';
}

// Enough bytes of a salt or nonce for every size the checks accept.
constexpr std::size_t KeptValueBytes = 32;

// Blanks then a visible character, added to a name that keeps KeptNameBytes at most.
void AddToName(std::string& Name, std::string_view Blanks, char C) {
    Name.append(Blanks.substr(0, KeptNameBytes - std::min(Name.size(), KeptNameBytes)));
    if (Name.size() < KeptNameBytes)
        Name.push_back(C);
}

} // namespace

TWordScan::TWordScan(std::string_view Word) : FWord(AsciiUpperCase(Word)) {
    std::size_t K = 0;
    for (std::size_t I = 1; I < FWord.size() && I < MaxWord; ++I) {
        while (K > 0 && FWord[I] != FWord[K])
            K = FBack[K - 1];
        if (FWord[I] == FWord[K])
            ++K;
        FBack[I] = static_cast<std::uint8_t>(K);
    }
}

void TWordScan::Reset() noexcept {
    FMatched = 0;
    FFound = false;
}

void TWordScan::Add(char C) noexcept {
    if (FFound)
        return;
    C = AsciiUpper(C);
    while (FMatched > 0 && FWord[FMatched] != C)
        FMatched = FBack[FMatched - 1];
    if (FWord[FMatched] == C)
        ++FMatched;
    FFound = FMatched == FWord.size();
}

TBannerScan::TBannerScan(std::string_view Kind)
    : FKind(NormalizeBanner(Kind)), FProduct(ProductWord) {}

void TBannerScan::Reset() noexcept {
    FKind.Reset();
    FProduct.Reset();
    FAnyVisible = false;
    FRefused = false;
    FLastVisible = 0;
}

void TBannerScan::Add(std::string_view Text) noexcept {
    for (const char C : Text) {
        if (FRefused)
            return;
        if (IsVisible(C)) {
            if (!FAnyVisible) {
                FAnyVisible = true;
                FRefused = C != '*';
            }
            FLastVisible = C;
        }
        FKind.Add(C);
        FProduct.Add(C);
    }
}

bool TBannerScan::IsBanner() const noexcept {
    // The words stand between the two asterisks, so those are two different characters.
    return FAnyVisible && !FRefused && FLastVisible == '*' && FKind.Found() && FProduct.Found();
}

THeaderScan::~THeaderScan() {
    for (std::string& Field : FFields)
        WipeString(Field);
    WipeString(FField);
    WipeString(FBlanks);
}

void THeaderScan::Add(std::string_view Text) {
    for (const char C : Text) {
        if (C == '/') {
            EndField();
        } else if (IsVisible(C)) {
            AddVisible(C);
        } else if (FVisible && (FWhole ? FBlanks.size() < KeptNameBytes : FBlanks.empty())) {
            // Blanks inside a short field only make it no number; one stands for them all. A
            // name needs no more of them than it keeps.
            FBlanks.push_back(C);
        }
    }
}

void THeaderScan::AddVisible(char C) {
    if (FCount >= HeaderFieldsRead) {
        FVisible = true; // only counted
        return;
    }
    if (!FVisible) {
        FVisible = true;
        FWhole = FCount >= 2 && IsQuotedHeaderField(FFields[0], FFields[1], FCount);
    }
    if (FWhole) {
        AddToName(FField, FBlanks, C);
    } else {
        if (!FBlanks.empty())
            AddShort(FBlanks.front());
        AddShort(C);
    }
    FBlanks.clear();
}

void THeaderScan::AddShort(char C) {
    if (FField.size() < ShortFieldMax && !(C == '0' && HasLeadingZeros(FField)))
        FField.push_back(C);
}

void THeaderScan::EndField() {
    if (FVisible) {
        if (FCount < HeaderFieldsRead)
            FFields[FCount].swap(FField);
        ++FCount;
    }
    FField.clear();
    FBlanks.clear();
    FVisible = false;
    FWhole = false;
}

bool THeaderScan::Check(THeaderValues& H, TNoteStatus& Status, std::string& Detail) {
    EndField();
    std::array<std::string_view, HeaderFieldsRead> Fields;
    const std::size_t Kept = std::min(FCount, HeaderFieldsRead);
    std::copy_n(FFields.begin(), Kept, Fields.begin());
    return CheckHeaderFields({Fields.data(), Kept}, FCount, H, Status, Detail);
}

TKeyLineScan::~TKeyLineScan() {
    WipeString(FName);
    WipeString(FNameBlanks);
    WipeString(FDetail);
}

void TKeyLineScan::Add(std::string_view Text) {
    for (std::size_t I = 0; I < Text.size() && FPart != TPart::kpRefused; ++I) {
        const char C = Text[I];
        const bool Visible = IsVisible(C);
        if (!FLineVisible) {
            // The line is trimmed before it is split.
            if (!Visible)
                continue;
            FLineVisible = true;
        }
        if (C == ' ' || C == '\t') {
            EndPiece();
            continue;
        }
        if (FPart == TPart::kpValue) {
            if (!Visible) {
                FValueBlanks = FValueVisible;
                continue;
            }
            if (FValueBlanks) {
                // A value is trimmed, and nothing at or below U+0020 stands inside Base64.
                Refuse(FSaltValue ? SaltNotBase64 : NonceNotBase64);
                return;
            }
            std::size_t End = I;
            while (End < Text.size() && IsVisible(Text[End]))
                ++End;
            AddValue(Text.substr(I, End - I));
            FValueVisible = true;
            I = End - 1;
            continue;
        }
        const bool First = FPieceStart;
        FPieceStart = false;
        if (C == '=') {
            if (First)
                Refuse(KeyNotPairs);
            else if (FName == "salt" || FName == "nonce")
                StartValue();
            else
                Refuse(UnknownKey, QuotedName(FName));
            continue;
        }
        if (!Visible) {
            if (FPieceVisible && FNameBlanks.size() < KeptNameBytes)
                FNameBlanks.push_back(C);
            continue;
        }
        FPieceVisible = true;
        AddToName(FName, FNameBlanks, AsciiLower(C));
        FNameBlanks.clear();
    }
}

void TKeyLineScan::StartValue() {
    FPart = TPart::kpValue;
    FSaltValue = FName == "salt";
    FValueVisible = false;
    FValueBlanks = false;
    FDecoder = TBase64Decoder{};
    FValue.clear();
    FValueSize = 0;
}

void TKeyLineScan::AddValue(std::string_view Run) {
    constexpr std::size_t Step = 1024;
    std::array<std::uint8_t, Step> Out; // room for Base64DecodedMaxLength(Step)
    while (!Run.empty() && FPart == TPart::kpValue) {
        const std::string_view Part = Run.substr(0, Step);
        Run.remove_prefix(Part.size());
        std::size_t Written = 0;
        if (!FDecoder.Add(Part, Out.data(), Written)) {
            Refuse(FSaltValue ? SaltNotBase64 : NonceNotBase64);
            return;
        }
        const std::size_t Keep = std::min(Written, KeptValueBytes - FValue.size());
        FValue.insert(FValue.end(), Out.data(), Out.data() + Keep);
        FValueSize += Written;
    }
}

void TKeyLineScan::EndPiece() {
    if (FPart == TPart::kpName && FPieceVisible) {
        Refuse(KeyNotPairs);
        return;
    }
    if (FPart == TPart::kpValue) {
        std::array<std::uint8_t, 2> Last{};
        std::size_t Written = 0;
        if (!FDecoder.Finish(Last.data(), Written)) {
            Refuse(FSaltValue ? SaltNotBase64 : NonceNotBase64);
            return;
        }
        const std::size_t Keep = std::min(Written, KeptValueBytes - FValue.size());
        FValue.insert(FValue.end(), Last.data(), Last.data() + Keep);
        FValueSize += Written;
        // A name given again replaces its earlier value.
        (FSaltValue ? FSalt : FNonce) = FValue;
        (FSaltValue ? FSaltSize : FNonceSize) = FValueSize;
        (FSaltValue ? FHaveSalt : FHaveNonce) = true;
    }
    FPart = TPart::kpName;
    FPieceStart = true;
    FPieceVisible = false;
    FName.clear();
    FNameBlanks.clear();
}

void TKeyLineScan::Refuse(std::string_view Why, std::string_view Name) {
    FPart = TPart::kpRefused;
    FDetail = Why;
    FDetail += Name;
}

bool TKeyLineScan::Check(const std::string& Cipher, THawEnvelope& Envelope, std::string& Detail) {
    if (FPart != TPart::kpRefused && FLineVisible)
        EndPiece();
    Detail.clear();
    if (FPart == TPart::kpRefused) {
        Detail = FDetail;
        return false;
    }
    if (!FHaveSalt) {
        Detail = SaltMissing;
        return false;
    }
    if (!FHaveNonce) {
        Detail = NonceMissing;
        return false;
    }
    Envelope.Salt = FSalt;
    Envelope.Nonce = FNonce;
    return CheckKeySizes(FSaltSize, FNonceSize, Cipher, Detail);
}

} // namespace haw::reading
