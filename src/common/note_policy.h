// What both programs hold every note and phrase to, and the messages they share, so the editor
// and haw seal, refuse and explain alike. Changing a value here changes both at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Marks a message for the editor's translation tools (lupdate is run with
// -tr-function-alias QT_TRANSLATE_NOOP+=HAW_TRANSLATE_NOOP); here it is the English text.
#define HAW_TRANSLATE_NOOP(Context, Text) Text

namespace haw {

// Every note sealed with a phrase uses this count; there is no setting for it.
inline constexpr std::int32_t NoteIterations = 600000;

// The editor's phrase box takes at most this many characters (UTF-16 units): a longer phrase
// would seal a note the editor could not open.
inline constexpr std::size_t MaxPhraseChars = 1024;

// Files and inputs of this size or more are refused.
inline constexpr std::uint64_t MaxInputBytes = std::uint64_t{1} << 31;

// The cipher of a new installation and of haw seal without --cipher.
inline constexpr std::string_view DefaultCipher = "aes-256-gcm";

// A phrase chosen to seal a note, judged before anything is derived from it.
enum class TPhraseVerdict : std::uint8_t {
    pvOk,
    pvEmpty,   // no phrase: the caller says how to seal without one
    pvNotUtf8, // not text the editor could type
    pvTooLong, // over MaxPhraseChars
};
[[nodiscard]] TPhraseVerdict CheckNewPhrase(std::string_view Phrase) noexcept;

// Messages both programs show. The editor shows them through its translator under this context.
namespace msg {
inline constexpr const char* Context = "haw::msg";
inline constexpr const char* PromptEnter =
    HAW_TRANSLATE_NOOP("haw::msg", "Enter a phrase to protect this note:");
inline constexpr const char* PromptConfirm =
    HAW_TRANSLATE_NOOP("haw::msg", "Re-enter the phrase to confirm:");
inline constexpr const char* PromptOpen =
    HAW_TRANSLATE_NOOP("haw::msg", "This note is password-protected.  Enter phrase:");
inline constexpr const char* PhrasesDiffer =
    HAW_TRANSLATE_NOOP("haw::msg", "The phrases entered do not match.");
// Followed by the reason.
inline constexpr const char* CannotEncrypt =
    HAW_TRANSLATE_NOOP("haw::msg", "The text could not be encrypted: ");
inline constexpr const char* CannotRead =
    HAW_TRANSLATE_NOOP("haw::msg", "The file could not be read: ");
inline constexpr const char* CannotSave =
    HAW_TRANSLATE_NOOP("haw::msg", "The file could not be saved: ");
} // namespace msg

} // namespace haw
