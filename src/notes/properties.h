// What the Text Properties dialog and `haw` say about a text without asking for its phrase:
// its UTF-8 size and, for a readable note, its format, cipher and key derivation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace haw {

struct THawEnvelope;

// The facts gathered from a text. FormatInfo and KdfInfo are empty unless IsNote.
// The dialog has always said "HAW/2", also for version-1 notes; the record carries the note's own
// version beside it, which haw inspect shows.
inline constexpr int ShownFormatVersion = 2;

struct THawProperties {
    std::int64_t Size = 0;
    std::int64_t DecryptedSize = -1; // negative: not known (opening needs the phrase)
    bool IsNote = false;             // ReadNote accepts the whole text
    std::string FormatInfo;          // "HAW/2, <cipher display name>, authenticated|scrambled"
    std::string KdfInfo;
    // The same facts one by one, so the editor can word them in the user's language.
    std::string CipherName; // display name
    bool Scrambled = false;
    std::int32_t Iterations = 0;
    std::int32_t KeyBits = 0;
    std::int32_t Version = 0; // the header's format version
};

// The five field texts, in the dialog's order of rows.
struct THawPropertyTexts {
    std::string Size;
    std::string Decrypted;
    std::string Encrypted;
    std::string Format;
    std::string Kdf;
};

// Facts of a UTF-8 text. A text ReadNote rejects for any reason counts as plain text.
[[nodiscard]] THawProperties GatherProperties(std::string_view Utf8Text);
// The facts of a note read as Envelope (its Sealed is not looked at), Size left at 0.
[[nodiscard]] THawProperties NoteProperties(const THawEnvelope& Envelope);
// FormatInfo with the note's own version where the dialog shows ShownFormatVersion.
[[nodiscard]] std::string FormatInfoOfVersion(const THawProperties& Properties);

// The field texts for a record, in English (the dialog shows the same through tr()).
[[nodiscard]] THawPropertyTexts DescribeProperties(const THawProperties& Properties);

// GatherProperties then DescribeProperties.
[[nodiscard]] THawPropertyTexts DescribeText(std::string_view Utf8Text);

} // namespace haw
