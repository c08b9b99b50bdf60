#include "cli/cmd_inspect.h"

#include "cli/io.h"
#include "cli/report.h"
#include "common/ascii.h"
#include "common/atomic_file.h"
#include "common/fd.h"
#include "common/note_policy.h"
#include "common/secret_memory.h"
#include "common/wipe.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/properties.h"
#include "notes/seal.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <unistd.h>

namespace haw::cli {

namespace {

constexpr std::size_t CbcBlock = 16;

std::string Lines(std::initializer_list<std::string_view> Parts) {
    std::string Text;
    for (const auto P : Parts)
        Text += P;
    return Text;
}

// Stable names for scripts; the message beside them is the editor's wording.
const char* StatusName(TNoteStatus Status) noexcept {
    switch (Status) {
    case TNoteStatus::nsOk:
        return "ok";
    case TNoteStatus::nsNotArmoured:
        return "not-armoured";
    case TNoteStatus::nsBadHeader:
        return "bad-header";
    case TNoteStatus::nsNewerVersion:
        return "newer-version";
    case TNoteStatus::nsDamaged:
        return "damaged";
    case TNoteStatus::nsWrongPhrase:
        return "wrong-phrase";
    case TNoteStatus::nsNoProvider:
        return "no-provider";
    }
    return "unknown";
}

// The last sealed bytes of a body: enough for CBC-HMAC's last two blocks and its tag.
class TSealedTail {
public:
    void Add(std::span<const std::uint8_t> Sealed) noexcept {
        if (Sealed.size() >= FBytes.size()) {
            std::copy(Sealed.end() - static_cast<std::ptrdiff_t>(FBytes.size()), Sealed.end(),
                      FBytes.begin());
            FSize = FBytes.size();
            return;
        }
        const std::size_t Keep = std::min(FSize, FBytes.size() - Sealed.size());
        std::copy(FBytes.begin() + static_cast<std::ptrdiff_t>(FSize - Keep),
                  FBytes.begin() + static_cast<std::ptrdiff_t>(FSize), FBytes.begin());
        std::copy(Sealed.begin(), Sealed.end(), FBytes.begin() + static_cast<std::ptrdiff_t>(Keep));
        FSize = Keep + Sealed.size();
    }
    // The Count bytes that end Back bytes before the end.
    [[nodiscard]] Bytes At(std::size_t Back, std::size_t Count) const {
        const auto End = FBytes.begin() + static_cast<std::ptrdiff_t>(FSize - Back);
        return Bytes(End - static_cast<std::ptrdiff_t>(Count), End);
    }

private:
    std::array<std::uint8_t, 4 * CbcBlock> FBytes{};
    std::size_t FSize = 0;
};

// A scrambled note's plaintext size, which anyone with the program can learn by opening it. The
// tag is not checked: inspect describes, it does not open.
std::optional<std::uint64_t> ScrambledPlainBytes(const THawEnvelope& Envelope,
                                                 std::uint64_t SealedBytes,
                                                 const TSealedTail& Tail) {
    const THawCipher* Cipher = FindCipher(Envelope.Cipher);
    if (Cipher == nullptr || SealedBytes < static_cast<std::uint64_t>(Cipher->TagBytes))
        return std::nullopt;
    const std::uint64_t Body = SealedBytes - static_cast<std::uint64_t>(Cipher->TagBytes);
    if (Cipher->Kind == TCipherKind::ckAead)
        return Body;
    if (Body == 0 || Body % CbcBlock != 0)
        return std::nullopt;
    const std::size_t Tag = static_cast<std::size_t>(Cipher->TagBytes);
    // The last block decrypts to the padding's end: its cipher block, and the one before it (or
    // the IV) that CBC adds in.
    const Bytes Before = Body > CbcBlock ? Tail.At(Tag + CbcBlock, CbcBlock) : Envelope.Nonce;
    try {
        const SecretBytes Key = NoteKey(Envelope, {});
        Bytes Block =
            AesCbc(false, TKeyView(Key).first(CbcBlock * 2), Before, Tail.At(Tag, CbcBlock));
        const TWipeGuard Wipe(Block);
        const std::uint8_t Pad = Block.back();
        if (Pad == 0 || Pad > CbcBlock ||
            !std::all_of(Block.end() - Pad, Block.end(),
                         [Pad](std::uint8_t B) { return B == Pad; }))
            return std::nullopt;
        return Body - Pad;
    } catch (const EHawCrypto&) {
        return std::nullopt;
    }
}

} // namespace

TInspection InspectNote(const TNoteStreamReader::TSource& Source) {
    TInspection Facts;
    TNoteStreamReader Reader(Source);
    (void)Reader.ReadHead(Facts.Envelope);
    // The body is decoded to be judged; all that is kept of it is its end.
    TSealedTail Tail;
    Facts.IsNote =
        Reader.ReadBody([&Tail](std::span<const std::uint8_t> Sealed) { Tail.Add(Sealed); },
                        Facts.Status, Facts.Detail);
    if (!Facts.IsNote)
        Facts.Envelope = THawEnvelope{};
    Facts.Size = Reader.TextBytes();
    Facts.Where = Reader.Location();
    Facts.SealedBytes = Facts.IsNote ? Reader.SealedBytes() : 0;
    if (Facts.IsNote && AsciiSameText(Facts.Envelope.Kdf, KdfNone))
        Facts.DecryptedBytes = ScrambledPlainBytes(Facts.Envelope, Facts.SealedBytes, Tail);
    return Facts;
}

std::string InspectText(const TInspection& Facts) {
    // The editor describes its whole text; here that is the input, and the note found in it.
    THawProperties Properties;
    if (Facts.IsNote)
        Properties = NoteProperties(Facts.Envelope);
    Properties.Size = static_cast<std::int64_t>(Facts.Size);
    if (Facts.DecryptedBytes)
        Properties.DecryptedSize = static_cast<std::int64_t>(*Facts.DecryptedBytes);
    THawPropertyTexts Fields = DescribeProperties(Properties);
    if (Facts.IsNote) {
        Fields.Format = FormatInfoOfVersion(Properties);
        // A scrambled note needs no phrase: only a damaged end can hide its size.
        if (Properties.Scrambled && !Facts.DecryptedBytes)
            Fields.Decrypted = "unknown";
    } else if (Facts.Where.Found) {
        // A START banner makes it a note, one this program cannot read; the status says why.
        Fields.Decrypted = "unknown";
        Fields.Encrypted = "Yes, but the note cannot be read";
        Fields.Format = "a note that cannot be read";
    }

    // Every field may hold what a stranger wrote into the note.
    const TNoteLocation& Where = Facts.Where;
    std::string Out =
        Lines({"Size: ", Fields.Size, "\n", "Decrypted size: ", Fields.Decrypted, "\n",
               "Encrypted: ", Fields.Encrypted, "\n", "Format: ", Printable(Fields.Format), "\n",
               "Key derivation: ", Printable(Fields.Kdf), "\n"});
    if (Where.Found && (Where.QuoteDepth > 0 || Where.Surrounded)) {
        Out += Lines({"Note found: lines ", std::to_string(Where.FirstLine), " to ",
                      std::to_string(Where.LastLine)});
        if (Where.QuoteDepth > 0)
            Out += Lines({", quoted ", std::to_string(Where.QuoteDepth), " deep"});
        Out += '\n';
    }
    if (!Facts.IsNote) {
        Out += Lines({"Status: ", NoteStatusMessage(Facts.Status), "\n"});
        if (!Facts.Detail.empty())
            Out += Lines({"Detail: ", Printable(Facts.Detail), "\n"});
    }
    return Out;
}

std::string InspectJson(const TInspection& Facts) {
    const THawEnvelope& Envelope = Facts.Envelope;
    const TNoteLocation& Where = Facts.Where;
    const bool IsNote = Facts.IsNote;
    const bool Scrambled = IsNote && AsciiSameText(Envelope.Kdf, KdfNone);

    nlohmann::ordered_json Out;
    Out["size"] = Facts.Size;
    Out["encrypted"] = IsNote || Where.Found;
    Out["kind"] = IsNote        ? (Scrambled ? "scrambled" : "phrase")
                  : Where.Found ? "unreadable-note"
                                : "plain-text";
    Out["status"] = StatusName(Facts.Status);
    if (IsNote) {
        Out["format_version"] = Envelope.Version;
        Out["cipher"] = Envelope.Cipher;
        Out["cipher_name"] = CipherDisplayName(Envelope.Cipher);
        Out["kdf"] = Envelope.Kdf;
        Out["iterations"] = Scrambled ? 0 : Envelope.Iterations;
        Out["key_bits"] = Scrambled ? 0 : Envelope.KeyBits;
        Out["sealed_size"] = Facts.SealedBytes;
        // Known without opening only for a scrambled note.
        if (Facts.DecryptedBytes)
            Out["decrypted_size"] = *Facts.DecryptedBytes;
        else
            Out["decrypted_size"] = nullptr;
    } else {
        Out["message"] = NoteStatusMessage(Facts.Status);
        if (!Facts.Detail.empty())
            Out["detail"] = Facts.Detail;
    }
    if (Where.Found) {
        Out["first_line"] = Where.FirstLine;
        Out["last_line"] = Where.LastLine;
        Out["quote_depth"] = Where.QuoteDepth;
        Out["surrounded"] = Where.Surrounded;
    }
    // Everything outside ASCII's printable range is escaped, and bytes that are not UTF-8 become
    // U+FFFD, so no value can reach a terminal or a parser raw.
    return Out.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "\n";
}

TExitCode Inspect(const TCliOptions& Options) {
    HintTerminalInput(Options.Input, "Paste the text");
    TInspection Facts;
    // Any text may be inspected, plaintext too, and a detail quotes some of it.
    const TWipeGuard DetailGuard(Facts.Detail);
    TInputPieces Input(Options.Input);
    Facts = InspectNote([&Input](char* Buffer, std::size_t Size) {
        return Input.Read(reinterpret_cast<std::uint8_t*>(Buffer), Size);
    });
    std::string Description = Options.Json ? InspectJson(Facts) : InspectText(Facts);
    const TWipeGuard DescriptionGuard(Description);
    WriteWholeOutput(Options.Output, Description);
    return Facts.IsNote ? TExitCode::ecOk : TExitCode::ecNotANote;
}

} // namespace haw::cli
