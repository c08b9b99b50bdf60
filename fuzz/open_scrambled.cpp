// Seal without a phrase, change the note, open it. The input chooses the cipher, the salt and
// nonce, up to eight changes (each aimed at the header, the key line, the body or anywhere) and
// the plaintext. An unchanged note opens to the plaintext; a changed one fails or opens to the
// very same bytes (letter case, blanks and number notation of the header are tolerated), and
// never to anything else.
#include "crypto/suites.h"
#include "fuzz_support.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 3> Ciphers = {"aes-256-gcm", "aes-256-cbc-hmac",
                                                     "chacha20-poly1305"};
constexpr std::size_t ChangeBytes = 4;

struct TRegion {
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// Header, key line and body of a note as SealNote writes it (CR LF after every line).
std::array<TRegion, 4> RegionsOf(std::string_view Note) {
    std::array<std::size_t, 8> Starts{};
    std::size_t Lines = 0;
    for (std::size_t I = 0; I < Note.size() && Lines < Starts.size(); ++I)
        if (Note[I] == '\n')
            Starts[Lines++] = I + 1;
    const std::size_t EndLine = Note.rfind("\r\n", Note.size() - 3) + 2;
    return {TRegion{Starts[0], Starts[1] - 2}, TRegion{Starts[1], Starts[2] - 2},
            TRegion{Starts[2], EndLine - 2}, TRegion{0, Note.size()}};
}

// One change: byte 0 picks the region (bits 0-1) and the kind (bits 2-3), byte 1 the offset in
// the region, byte 2 the value; byte 3 widens the offset for long bodies.
void Apply(std::string& Note, const std::array<TRegion, 4>& Regions, const std::uint8_t* C) {
    const TRegion R = Regions[C[0] & 3];
    const std::size_t Span = std::max<std::size_t>(R.End - R.Begin, 1);
    const std::size_t At = std::min(R.Begin + (C[1] | (C[3] << 8)) % Span, Note.size());
    const char Value = static_cast<char>(C[2]);
    switch ((C[0] >> 2) & 3) {
    case 0:
        if (At < Note.size())
            Note[At] = Value;
        break;
    case 1:
        Note.insert(Note.begin() + static_cast<std::ptrdiff_t>(At), Value);
        break;
    case 2:
        if (At < Note.size())
            Note.erase(At, 1 + C[2] % 4);
        break;
    default:
        if (At < Note.size()) // flips a letter's case, or a bit elsewhere
            Note[At] = static_cast<char>(Note[At] ^ (C[2] == 0 ? 0x20 : C[2]));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 3)
        return 0;
    const std::string_view Cipher = Ciphers[Data[0] % Ciphers.size()];
    hawfuzz::UseFixedRandomSource(Data[1]);
    const std::size_t Changes = std::min<std::size_t>(Data[2] % 9, (Size - 3) / ChangeBytes);
    const std::uint8_t* ChangeData = Data + 3;
    const std::size_t PlainAt = 3 + Changes * ChangeBytes;
    const haw::Bytes Plain(Data + PlainAt, Data + Size);

    const std::string Note = haw::SealNote(Plain, "", 0, Cipher);
    haw::Bytes Opened;
    haw::TNoteStatus Status{};
    std::string Detail;
    FUZZ_CHECK(haw::OpenNote(Note, "", Opened, Status, Detail));
    FUZZ_CHECK(Status == haw::TNoteStatus::nsOk && Detail.empty() && Opened == Plain);

    std::string Changed = Note;
    const auto Regions = RegionsOf(Note);
    for (std::size_t K = 0; K < Changes; ++K)
        Apply(Changed, Regions, ChangeData + K * ChangeBytes);
    if (Changed == Note)
        return 0;

    // A change that turns the note into a phrase note would cost a key derivation and cannot
    // authenticate (its header, and so the additional data, differs): the reader's verdict is
    // all that counts.
    haw::THawEnvelope Envelope;
    haw::TNoteStatus ReadStatus{};
    std::string ReadDetail;
    const bool Read = haw::ReadNote(Changed, Envelope, ReadStatus, ReadDetail);
    if (Read && Envelope.Kdf != haw::KdfNone)
        return 0;

    haw::Bytes Other{0xEE};
    const bool Ok = haw::OpenNote(Changed, "phrase is ignored", Other, Status, Detail);
    FUZZ_CHECK(Ok == (Status == haw::TNoteStatus::nsOk));
    if (Ok) {
        FUZZ_CHECK(Other == Plain);
        return 0;
    }
    FUZZ_CHECK(Other.empty());
    if (!Read) {
        FUZZ_CHECK(Status == ReadStatus && Detail == ReadDetail);
    } else {
        FUZZ_CHECK(Status == haw::TNoteStatus::nsWrongPhrase ||
                   Status == haw::TNoteStatus::nsDamaged);
        FUZZ_CHECK(!Detail.empty());
    }
    return 0;
}
