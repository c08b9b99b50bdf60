// The editor's preferences and the INI file beside the executable that keeps them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace haw {

// Red in the lowest byte (red + green * 256 + blue * 65536), or a system colour: its index with
// the top byte 0xFF, which the UI maps to its palette.
using TColor = std::int32_t;

[[nodiscard]] constexpr TColor SystemColor(std::uint8_t Index) noexcept {
    return static_cast<TColor>(0xFF000000u | Index);
}
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);

// Value-initialised, the record holds the defaults.
struct THawSettingsData {
    std::string FontName = "Consolas";
    std::int32_t FontSize = 10;
    TColor FontColor = clWindowText;
    bool FontBold = false;
    bool FontItalic = false;
    bool WordWrap = true;
    TColor BackColor = clWindow;
    std::int32_t WindowWidth = 736;
    std::int32_t WindowHeight = 519;
    std::string Cipher = "aes-256-gcm";

    friend bool operator==(const THawSettingsData&, const THawSettingsData&) = default;
};

// Save could not write the file. The message is "Unable to write to <path>"; the file error
// behind it is attached as a nested exception (std::rethrow_if_nested).
class EHawSettings : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class THawSettings {
public:
    // Touches no file.
    explicit THawSettings(std::string APath);

    [[nodiscard]] const std::string& Path() const noexcept { return FPath; }

    // The preferences in the file, defaults for whatever it does not hold or holds badly, and
    // for everything when it is missing or unreadable. Never raises for the file's sake and never
    // creates it.
    [[nodiscard]] THawSettingsData Load() const;

    // Writes all ten keys, each in place; other sections, keys and lines stay as they were. The
    // file is replaced as a whole, so a failure leaves the previous file intact. Raises
    // EHawSettings.
    void Save(const THawSettingsData& Data) const;

    [[nodiscard]] static THawSettingsData Defaults();

    // The executable's path with ".ini" in place of its extension. Raises EHawFileError when the
    // executable's path is unknown.
    [[nodiscard]] static std::string DefaultPath();

private:
    std::string FPath;
};

} // namespace haw
