/*
 * Decides where a per-user file of the program goes, and loads and saves the editor's settings as
 * INI text. The path rule works only on an environment record and two probe callbacks;
 * UserFilePath fills these from the running process, so the rule can be tried on made-up input.
 * Load begins with the defaults and lets the file override them key by key. Save reads the file
 * again, sets the keys it knows and writes the whole text back, so unknown lines survive. A file
 * error while saving reaches the caller nested in EHawSettings.
 */
#include "settings/settings.h"

#include "common/ascii.h"
#include "common/atomic_file.h"
#include "settings/ini_text.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace haw {

namespace {

// Far above any real settings file; keeps a stray huge file from being read into memory.
constexpr std::uint64_t MaxSettingsBytes = 16u * 1024u * 1024u;

constexpr std::string_view SectionEditor = "Editor";
constexpr std::string_view SectionWindow = "Window";
constexpr std::string_view SectionCrypto = "Crypto";
constexpr std::string_view SectionClipboard = "Clipboard";
constexpr std::string_view KeyClearCopiedText = "ClearCopiedText";
constexpr std::string_view SectionLock = "Lock";
constexpr std::string_view KeySealOnLock = "SealOnLock";

// A missing key leaves Field alone, so the default that Load put there stands.
void ReadText(const TIniText& Ini, std::string_view Section, std::string_view Key,
              std::string& Field) {
    if (auto Value = Ini.Value(Section, Key))
        Field = std::move(*Value);
}

// Parses into a local, so text that is no 32-bit number never reaches Field.
void ReadInt(const TIniText& Ini, std::string_view Section, std::string_view Key,
             std::int32_t& Field) {
    std::int32_t Parsed = 0;
    if (const auto Value = Ini.Value(Section, Key); Value && TryParseInt32(*Value, Parsed))
        Field = Parsed;
}

// The present value goes in as 0 or 1 and comes back unchanged when the key is missing or not a
// number: "2" gives true, while "true" keeps the default.
void ReadBool(const TIniText& Ini, std::string_view Section, std::string_view Key, bool& Field) {
    std::int32_t Number = Field ? 1 : 0;
    ReadInt(Ini, Section, Key, Number);
    Field = Number != 0;
}

std::string BoolText(bool B) {
    return B ? "1" : "0";
}

// The name the configuration folder and its files carry, whatever the executable is called.
constexpr std::string_view ProgramName = "HushAndWrite";

// Stops at one character so that the root survives: "/usr/bin//" gives "/usr/bin", "//" gives "/".
// The result is a view into Path and must not outlive it.
std::string_view WithoutTrailingSlashes(std::string_view Path) {
    while (Path.size() > 1 && Path.back() == '/')
        Path.remove_suffix(1);
    return Path;
}

// The root already ends in a slash, so "/" and "a" give "/a", not "//a". An empty Folder would
// also give "/a", so callers rule that out first.
std::string JoinPath(std::string_view Folder, std::string_view Name) {
    std::string Joined(WithoutTrailingSlashes(Folder));
    if (Joined.empty() || Joined.back() != '/')
        Joined += '/';
    Joined += Name;
    return Joined;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", the current folder.
std::string FolderOf(std::string_view Path) {
    const auto Slash = Path.rfind('/');
    if (Slash == std::string_view::npos)
        return ".";
    return std::string(Slash == 0 ? Path.substr(0, 1) : Path.substr(0, Slash));
}

bool IsAbsolute(std::string_view Path) {
    return !Path.empty() && Path.front() == '/';
}

// Relative values are ignored, as the base directory rules ask.
std::string ConfigHome(const TUserFileEnvironment& Env) {
    if (IsAbsolute(Env.XdgConfigHome))
        return std::string(WithoutTrailingSlashes(Env.XdgConfigHome));
    if (IsAbsolute(Env.Home))
        return JoinPath(Env.Home, ".config");
    return {};
}

std::string PasswordDatabaseHome() {
    long Size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the fallback size.
    std::vector<char> Buffer(Size > 0 ? static_cast<std::size_t>(Size) : 16384u);
    passwd Entry{};
    passwd* Found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves Found null.
    // pw_dir points into Buffer, so it is returned as a string of its own.
    if (::getpwuid_r(::getuid(), &Entry, Buffer.data(), Buffer.size(), &Found) != 0 ||
        Found == nullptr || Found->pw_dir == nullptr)
        return {};
    return Found->pw_dir;
}

#ifdef HAW_TEST_SEAMS
TWriteAccess& WriteAccessHook() {
    static TWriteAccess Hook;
    return Hook;
}
#endif

// Gives 0 or the errno of the refusal. Save needs the number, because ENOENT only means that there
// is no file yet.
int WriteAccessError(const std::string& Path) {
#ifdef HAW_TEST_SEAMS
    if (const TWriteAccess& Hook = WriteAccessHook())
        return Hook(Path);
#endif
    return ::access(Path.c_str(), W_OK) == 0 ? 0 : errno;
}

} // namespace

#ifdef HAW_TEST_SEAMS
// The hook stays in place until it is set again; an empty one brings back the real access check.
void SetWriteAccessForTesting(TWriteAccess Access) {
    WriteAccessHook() = std::move(Access);
}
#endif

// With "/opt/haw/haw" and ".ini", the file beside the executable is taken if it exists or if
// /opt/haw is writable. Otherwise a Home of "/home/u" gives
// "/home/u/.config/HushAndWrite/HushAndWrite.ini".
std::string ChooseUserFilePath(std::string_view ExecutablePath, std::string_view Extension,
                               const TUserFileEnvironment& Env, const TUserFileProbe& Probe) {
    std::string Beside;
    if (!ExecutablePath.empty()) {
        Beside = ReplaceExtension(ExecutablePath, Extension);
        if (Probe.FileExists(Beside) || Probe.FolderWritable(FolderOf(Beside)))
            return Beside;
    }
    const std::string Config = ConfigHome(Env);
    // With no configuration folder, the path beside the executable is returned although both
    // probes refused it; it is empty when the executable is unknown too.
    if (Config.empty())
        return Beside;
    std::string FileName(ProgramName);
    FileName += Extension;
    return JoinPath(JoinPath(Config, ProgramName), FileName);
}

bool IsSystemProgramFolder(std::string_view Folder) {
    static constexpr std::array<std::string_view, 10> Folders = {
        "/bin",           "/sbin",
        "/usr/bin",       "/usr/sbin",
        "/usr/local/bin", "/usr/local/sbin",
        "/usr/games",     "/usr/local/games",
        "/usr/libexec",   "/usr/local/libexec"};
    // Compares whole paths as text: "/usr/bin/" matches, "/usr/bin/haw" does not, and symbolic
    // links are not resolved.
    Folder = WithoutTrailingSlashes(Folder);
    for (const std::string_view F : Folders)
        if (Folder == F)
            return true;
    return false;
}

TUserFileEnvironment CurrentUserFileEnvironment() {
    TUserFileEnvironment Env;
    if (const char* Value = std::getenv("XDG_CONFIG_HOME"))
        Env.XdgConfigHome = Value;
    // A relative HOME counts as unset, and the password database is asked instead.
    if (const char* Value = std::getenv("HOME"); Value != nullptr && IsAbsolute(Value))
        Env.Home = Value;
    else
        Env.Home = PasswordDatabaseHome();
    return Env;
}

TUserFileProbe SystemUserFileProbe() {
    TUserFileProbe Probe;
    Probe.FileExists = [](const std::string& Path) {
        struct stat Info {};
        return ::stat(Path.c_str(), &Info) == 0;
    };
    Probe.FolderWritable = [](const std::string& Folder) {
        // Creating a file in a folder takes both write and search permission. System folders are
        // refused first, since root could write to them; a file already there is still used, as
        // ChooseUserFilePath asks FileExists before this.
        return !IsSystemProgramFolder(Folder) && ::access(Folder.c_str(), W_OK | X_OK) == 0;
    };
    return Probe;
}

std::string UserFilePath(std::string_view Extension) {
    std::string Executable;
    try {
        Executable = ExecutablePath();
    } catch (const EHawFileError&) {
        // The configuration folder still serves.
    }
    return ChooseUserFilePath(Executable, Extension, CurrentUserFileEnvironment(),
                              SystemUserFileProbe());
}

// Nothing may escape a noexcept function, so every failure becomes an empty path.
std::string DefaultCrashLogPath() noexcept {
    try {
        return UserFilePath(".crash.log");
    } catch (...) {
        return {};
    }
}

void CreateParentFolders(const std::string& Path) noexcept {
    try {
        // Starts past the root's slash and stops at the last one: "/a/b/c.ini" tries "/a", then
        // "/a/b", never the file itself. Parents come first because mkdir makes one level only.
        // New folders are open to their owner alone; existing ones keep their mode.
        for (auto Slash = Path.find('/', 1); Slash != std::string::npos;
             Slash = Path.find('/', Slash + 1)) {
            const std::string Folder = Path.substr(0, Slash);
            struct stat Info {};
            if (::stat(Folder.c_str(), &Info) != 0 && errno == ENOENT &&
                ::mkdir(Folder.c_str(), 0700) != 0)
                return;
        }
    } catch (...) {
        // Out of memory: the write that follows fails and says so.
    }
}

THawSettings::THawSettings(std::string APath) : FPath(std::move(APath)) {}

THawSettingsData THawSettings::Defaults() {
    return THawSettingsData{};
}

std::string THawSettings::DefaultPath() {
    std::string Path = UserFilePath(".ini");
    // An empty path is refused here, before a THawSettings is built on it.
    if (Path.empty())
        throw EHawFileError("The executable's path and the home folder are both unknown", ENOENT);
    return Path;
}

THawSettingsData THawSettings::Load() const {
    THawSettingsData Data = Defaults();
    Bytes Raw;
    try {
        Raw = ReadFileBytes(FPath, MaxSettingsBytes);
    } catch (const EHawFileError&) {
        // Any file error, not just a missing file, gives the plain defaults without a word to the
        // caller.
        return Data;
    }
    const TIniText Ini(AsText(Raw));

    ReadText(Ini, SectionEditor, "FontName", Data.FontName);
    ReadInt(Ini, SectionEditor, "FontSize", Data.FontSize);
    ReadInt(Ini, SectionEditor, "FontColor", Data.FontColor);
    ReadBool(Ini, SectionEditor, "FontBold", Data.FontBold);
    ReadBool(Ini, SectionEditor, "FontItalic", Data.FontItalic);
    ReadBool(Ini, SectionEditor, "WordWrap", Data.WordWrap);
    ReadInt(Ini, SectionEditor, "BackColor", Data.BackColor);
    ReadInt(Ini, SectionWindow, "Width", Data.WindowWidth);
    ReadInt(Ini, SectionWindow, "Height", Data.WindowHeight);
    ReadText(Ini, SectionCrypto, "Cipher", Data.Cipher);
    ReadBool(Ini, SectionClipboard, KeyClearCopiedText, Data.ClearCopiedText);
    ReadBool(Ini, SectionLock, KeySealOnLock, Data.SealOnLock);

    // Too small a size goes back to 10, not up to 6: 5 becomes 10, while 6 stays.
    if (Data.FontSize < 6)
        Data.FontSize = 10;
    if (Data.WindowWidth < MinWindowWidth)
        Data.WindowWidth = MinWindowWidth;
    // Back to the default height, not to the minimum: a too-small window is reset, not clamped.
    if (Data.WindowHeight < MinWindowHeight)
        Data.WindowHeight = THawSettingsData{}.WindowHeight;
    return Data;
}

void THawSettings::Save(const THawSettingsData& Data) const {
    try {
        // Replacing the file needs only its folder writable, so the file's own permission is
        // asked first: a read-only file is the user's way of keeping it.
        if (const int Error = WriteAccessError(FPath); Error != 0 && Error != ENOENT)
            RaiseFileError(FPath, "", Error);
        // Reading again at each save keeps unknown lines added since Load. When the file is
        // missing, Ini stays empty and the calls below build it up.
        TIniText Ini;
        try {
            Ini = TIniText(AsText(ReadFileBytes(FPath, MaxSettingsBytes)));
        } catch (const EHawFileError& E) {
            // Anything but a missing file would lose the keys we do not know.
            if (E.Errno() != ENOENT)
                throw;
        }
        // In a new file the order of these calls is the order of the lines, as SetValue adds a key
        // after its section's last line.
        Ini.SetValue(SectionEditor, "FontName", Data.FontName);
        Ini.SetValue(SectionEditor, "FontSize", std::to_string(Data.FontSize));
        Ini.SetValue(SectionEditor, "FontColor", std::to_string(Data.FontColor));
        Ini.SetValue(SectionEditor, "FontBold", BoolText(Data.FontBold));
        Ini.SetValue(SectionEditor, "FontItalic", BoolText(Data.FontItalic));
        Ini.SetValue(SectionEditor, "WordWrap", BoolText(Data.WordWrap));
        Ini.SetValue(SectionEditor, "BackColor", std::to_string(Data.BackColor));
        Ini.SetValue(SectionWindow, "Width", std::to_string(Data.WindowWidth));
        Ini.SetValue(SectionWindow, "Height", std::to_string(Data.WindowHeight));
        Ini.SetValue(SectionCrypto, "Cipher", Data.Cipher);
        // Left out while off and absent, so a file of the defaults reads as it always has.
        if (Data.ClearCopiedText || Ini.Value(SectionClipboard, KeyClearCopiedText))
            Ini.SetValue(SectionClipboard, KeyClearCopiedText, BoolText(Data.ClearCopiedText));
        // Here true is the value left out. Once the key is in the file it is always rewritten, or
        // an old 0 would outlast switching the setting back on.
        if (!Data.SealOnLock || Ini.Value(SectionLock, KeySealOnLock))
            Ini.SetValue(SectionLock, KeySealOnLock, BoolText(Data.SealOnLock));
        // A first save into the configuration folder finds it missing.
        CreateParentFolders(FPath);
        WriteFileAtomically(FPath, Ini.Text());
    } catch (const EHawFileError&) {
        // Only file errors are wrapped; others, such as running out of memory, pass through as
        // they are.
        std::throw_with_nested(EHawSettings("Unable to write to " + FPath));
    }
}

} // namespace haw
