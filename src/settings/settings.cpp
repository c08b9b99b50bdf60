#include "settings/settings.h"

#include "common/ascii.h"
#include "common/atomic_file.h"
#include "settings/ini_text.h"

#include <cerrno>
#include <exception>
#include <string_view>
#include <utility>

namespace haw {

namespace {

// Far above any real settings file; keeps a stray huge file from being read into memory.
constexpr std::uint64_t MaxSettingsBytes = 16u * 1024u * 1024u;

constexpr std::string_view sEditor = "Editor";
constexpr std::string_view sWindow = "Window";
constexpr std::string_view sCrypto = "Crypto";

void ReadText(const TIniText& Ini, std::string_view Section, std::string_view Key,
              std::string& Field) {
    if (auto Value = Ini.Value(Section, Key))
        Field = std::move(*Value);
}

void ReadInt(const TIniText& Ini, std::string_view Section, std::string_view Key,
             std::int32_t& Field) {
    std::int32_t Parsed = 0;
    if (const auto Value = Ini.Value(Section, Key); Value && TryParseInt32(*Value, Parsed))
        Field = Parsed;
}

void ReadBool(const TIniText& Ini, std::string_view Section, std::string_view Key, bool& Field) {
    std::int32_t Number = Field ? 1 : 0;
    ReadInt(Ini, Section, Key, Number);
    Field = Number != 0;
}

std::string_view AsText(const Bytes& B) {
    return {reinterpret_cast<const char*>(B.data()), B.size()};
}

std::string BoolText(bool B) {
    return B ? "1" : "0";
}

} // namespace

THawSettings::THawSettings(std::string APath) : FPath(std::move(APath)) {}

THawSettingsData THawSettings::Defaults() {
    return THawSettingsData{};
}

std::string THawSettings::DefaultPath() {
    return ReplaceExtension(ExecutablePath(), ".ini");
}

THawSettingsData THawSettings::Load() const {
    THawSettingsData Data = Defaults();
    Bytes Raw;
    try {
        Raw = ReadFileBytes(FPath, MaxSettingsBytes);
    } catch (const EHawFileError&) {
        return Data;
    }
    const TIniText Ini(AsText(Raw));

    ReadText(Ini, sEditor, "FontName", Data.FontName);
    ReadInt(Ini, sEditor, "FontSize", Data.FontSize);
    ReadInt(Ini, sEditor, "FontColor", Data.FontColor);
    ReadBool(Ini, sEditor, "FontBold", Data.FontBold);
    ReadBool(Ini, sEditor, "FontItalic", Data.FontItalic);
    ReadBool(Ini, sEditor, "WordWrap", Data.WordWrap);
    ReadInt(Ini, sEditor, "BackColor", Data.BackColor);
    ReadInt(Ini, sWindow, "Width", Data.WindowWidth);
    ReadInt(Ini, sWindow, "Height", Data.WindowHeight);
    ReadText(Ini, sCrypto, "Cipher", Data.Cipher);

    if (Data.FontSize < 6)
        Data.FontSize = 10;
    if (Data.WindowWidth < 736)
        Data.WindowWidth = 736;
    // Back to the default height, not to the minimum: a too-small window is reset, not clamped.
    if (Data.WindowHeight < 380)
        Data.WindowHeight = 519;
    return Data;
}

void THawSettings::Save(const THawSettingsData& Data) const {
    try {
        TIniText Ini;
        try {
            Ini = TIniText(AsText(ReadFileBytes(FPath, MaxSettingsBytes)));
        } catch (const EHawFileError& E) {
            // Anything but a missing file would lose the keys we do not know.
            if (E.Errno() != ENOENT)
                throw;
        }
        Ini.SetValue(sEditor, "FontName", Data.FontName);
        Ini.SetValue(sEditor, "FontSize", std::to_string(Data.FontSize));
        Ini.SetValue(sEditor, "FontColor", std::to_string(Data.FontColor));
        Ini.SetValue(sEditor, "FontBold", BoolText(Data.FontBold));
        Ini.SetValue(sEditor, "FontItalic", BoolText(Data.FontItalic));
        Ini.SetValue(sEditor, "WordWrap", BoolText(Data.WordWrap));
        Ini.SetValue(sEditor, "BackColor", std::to_string(Data.BackColor));
        Ini.SetValue(sWindow, "Width", std::to_string(Data.WindowWidth));
        Ini.SetValue(sWindow, "Height", std::to_string(Data.WindowHeight));
        Ini.SetValue(sCrypto, "Cipher", Data.Cipher);
        WriteFileAtomically(FPath, Ini.Text());
    } catch (const EHawFileError&) {
        std::throw_with_nested(EHawSettings("Unable to write to " + FPath));
    }
}

} // namespace haw
