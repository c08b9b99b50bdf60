// The settings file as a user might have edited it. Load must give what the documented rules
// give (looked up here by a separate, plain reading of the INI text), keep the corrected bounds,
// and Save must write a file from which Load gives back the saved record, the same file each
// time.
#include "common/atomic_file.h"
#include "fuzz_support.h"
#include "settings/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string_view Trimmed(std::string_view S) {
    while (!S.empty() && static_cast<unsigned char>(S.front()) <= 0x20)
        S.remove_prefix(1);
    while (!S.empty() && static_cast<unsigned char>(S.back()) <= 0x20)
        S.remove_suffix(1);
    return S;
}

bool SameName(std::string_view A, std::string_view B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
        const auto Low = [](char C) { return C >= 'A' && C <= 'Z' ? char(C + 32) : C; };
        return Low(X) == Low(Y);
    });
}

std::optional<std::string_view> SectionOf(std::string_view Line) {
    const std::string_view T = Trimmed(Line);
    if (T.empty() || T[0] != '[' || T.find(']') == std::string_view::npos)
        return std::nullopt;
    return Trimmed(T.substr(1, T.find(']') - 1));
}

// The value of the first Key in the first [Section], trimmed.
std::optional<std::string> Lookup(std::string_view Text, std::string_view Section,
                                  std::string_view Key) {
    if (Text.starts_with("\xEF\xBB\xBF"))
        Text.remove_prefix(3);
    std::vector<std::string_view> Lines;
    std::size_t Start = 0;
    for (std::size_t I = 0; I <= Text.size(); ++I) {
        if (I < Text.size() && Text[I] != '\r' && Text[I] != '\n')
            continue;
        if (I < Text.size() || Start < Text.size())
            Lines.push_back(Text.substr(Start, I - Start));
        if (I + 1 < Text.size() && Text[I] == '\r' && Text[I + 1] == '\n')
            ++I;
        Start = I + 1;
    }
    bool Inside = false;
    for (const std::string_view Line : Lines) {
        if (const auto Name = SectionOf(Line)) {
            if (Inside)
                return std::nullopt;
            Inside = SameName(*Name, Section);
            continue;
        }
        const std::size_t Eq = Line.find('=');
        if (Inside && Eq != std::string_view::npos && !Trimmed(Line.substr(0, Eq)).empty() &&
            SameName(Trimmed(Line.substr(0, Eq)), Key))
            return std::string(Trimmed(Line.substr(Eq + 1)));
    }
    return std::nullopt;
}

// Sign, then decimal digits in the 32-bit range, or a hexadecimal pattern of up to 32 bits.
std::optional<std::int32_t> Number(std::string_view S) {
    while (!S.empty() && (S[0] == ' ' || S[0] == '\t'))
        S.remove_prefix(1);
    bool Minus = false;
    if (!S.empty() && (S[0] == '+' || S[0] == '-')) {
        Minus = S[0] == '-';
        S.remove_prefix(1);
    }
    int Base = 10;
    for (const std::string_view Prefix : {"0x", "0X", "x", "X", "$"})
        if (S.starts_with(Prefix)) {
            S.remove_prefix(Prefix.size());
            Base = 16;
            break;
        }
    if (S.empty() || S[0] == '+' || S[0] == '-')
        return std::nullopt;
    std::uint64_t Value = 0;
    // Leading zeros are free; from_chars stops at 64 bits, the range check below at 32.
    while (S.size() > 1 && S[0] == '0')
        S.remove_prefix(1);
    const auto [End, Error] = std::from_chars(S.data(), S.data() + S.size(), Value, Base);
    if (Error != std::errc{} || End != S.data() + S.size() || Value > 0xFFFFFFFFull)
        return std::nullopt;
    if (Base == 16) {
        const std::uint32_t Pattern = static_cast<std::uint32_t>(Value);
        return static_cast<std::int32_t>(Minus ? 0u - Pattern : Pattern);
    }
    const std::int64_t Signed = Minus ? -static_cast<std::int64_t>(Value) : std::int64_t(Value);
    if (Signed < INT32_MIN || Signed > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(Signed);
}

haw::THawSettingsData Expected(std::string_view Text) {
    haw::THawSettingsData D;
    const auto Int = [&](std::string_view Section, std::string_view Key, std::int32_t& Field) {
        if (const auto V = Lookup(Text, Section, Key))
            if (const auto N = Number(*V))
                Field = *N;
    };
    const auto Flag = [&](std::string_view Key, bool& Field) {
        std::int32_t N = Field;
        Int("Editor", Key, N);
        Field = N != 0;
    };
    if (const auto V = Lookup(Text, "Editor", "FontName"))
        D.FontName = *V;
    Int("Editor", "FontSize", D.FontSize);
    Int("Editor", "FontColor", D.FontColor);
    Flag("FontBold", D.FontBold);
    Flag("FontItalic", D.FontItalic);
    Flag("WordWrap", D.WordWrap);
    Int("Editor", "BackColor", D.BackColor);
    Int("Window", "Width", D.WindowWidth);
    Int("Window", "Height", D.WindowHeight);
    if (const auto V = Lookup(Text, "Crypto", "Cipher"))
        D.Cipher = *V;
    if (D.FontSize < 6)
        D.FontSize = 10;
    if (D.WindowWidth < 736)
        D.WindowWidth = 736;
    if (D.WindowHeight < 380)
        D.WindowHeight = 519;
    return D;
}

// A record to save, made from the input: texts without line breaks and trimmed (as any value
// read back is), sizes within the bounds Load keeps.
haw::THawSettingsData Variant(std::string_view Text) {
    haw::THawSettingsData D;
    const auto Byte = [&](std::size_t I) -> std::uint32_t {
        return I < Text.size() ? static_cast<unsigned char>(Text[Text.size() - 1 - I]) : 0;
    };
    std::string Name(Text.substr(Text.size() / 2, 24));
    std::erase_if(Name, [](char C) { return C == '\r' || C == '\n'; });
    D.FontName = std::string(Trimmed(Name));
    D.Cipher = std::string(Trimmed(Name.substr(Name.size() / 2)));
    D.FontSize = 6 + static_cast<std::int32_t>(Byte(0) * 3);
    D.FontColor = static_cast<std::int32_t>(Byte(1) << 24 | Byte(2) << 8 | Byte(3));
    D.BackColor = ~D.FontColor;
    D.FontBold = Byte(4) & 1;
    D.FontItalic = Byte(4) & 2;
    D.WordWrap = Byte(4) & 4;
    D.WindowWidth = 736 + static_cast<std::int32_t>(Byte(5) << 8 | Byte(6));
    D.WindowHeight = 380 + static_cast<std::int32_t>(Byte(7));
    return D;
}

struct TScratch {
    fs::path Dir;
    TScratch() {
        const char* Base = std::getenv("TMPDIR");
        std::string Pattern = std::string(Base && *Base ? Base : "/tmp") + "/haw-fuzz-XXXXXX";
        FUZZ_CHECK(::mkdtemp(Pattern.data()) != nullptr);
        Dir = Pattern;
    }
    ~TScratch() {
        std::error_code Ignored;
        fs::remove_all(Dir, Ignored);
    }
};

std::string ReadBack(const std::string& Path) {
    return haw::ToString(haw::ReadFileBytes(Path, 1u << 26));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static TScratch Scratch;
    const std::string_view Text = hawfuzz::AsText(Data, Size);
    const std::string Path = (Scratch.Dir / "HushAndWrite.ini").string();
    haw::WriteFileAtomically(Path, Text);

    const haw::THawSettings Settings(Path);
    const haw::THawSettingsData Loaded = Settings.Load();
    FUZZ_CHECK(Loaded == Expected(Text));
    FUZZ_CHECK(Loaded.FontSize >= 6 && Loaded.WindowWidth >= 736 && Loaded.WindowHeight >= 380);

    Settings.Save(Loaded);
    const std::string Saved = ReadBack(Path);
    FUZZ_CHECK(Settings.Load() == Loaded);
    Settings.Save(Loaded);
    FUZZ_CHECK(ReadBack(Path) == Saved);

    const haw::THawSettingsData Other = Variant(Text);
    Settings.Save(Other);
    FUZZ_CHECK(Settings.Load() == Other);
    FUZZ_CHECK(Expected(ReadBack(Path)) == Other);
    return 0;
}
