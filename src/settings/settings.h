// The editor's preferences and the INI file that keeps them: beside the executable where that
// works, otherwise in the user's configuration folder.
#pragma once

#include "common/note_policy.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace haw {

// Red in the lowest byte (red + green * 256 + blue * 65536), or a system colour: its index with
// the top byte 0xFF, which the UI maps to its palette.
using TColor = std::int32_t;

[[nodiscard]] constexpr TColor SystemColor(std::uint8_t Index) noexcept {
    return static_cast<TColor>(0xFF000000u | Index);
}
inline constexpr TColor SystemWindowColor = SystemColor(5);
inline constexpr TColor SystemWindowTextColor = SystemColor(8);

// The editor window's least size; a stored width below it is raised to it.
inline constexpr std::int32_t MinWindowWidth = 736;
inline constexpr std::int32_t MinWindowHeight = 380;

// Value-initialised, the record holds the defaults.
struct THawSettingsData {
    std::string FontName = "Consolas";
    std::int32_t FontSize = 10;
    TColor FontColor = SystemWindowTextColor;
    bool FontBold = false;
    bool FontItalic = false;
    bool WordWrap = true;
    TColor BackColor = SystemWindowColor;
    std::int32_t WindowWidth = MinWindowWidth;
    std::int32_t WindowHeight = 519;
    std::string Cipher{DefaultCipher};
    // Text the editor copied is taken off the clipboard again after a while and at exit.
    bool ClearCopiedText = false;
    // A text shown from a note, or just sealed, is sealed again when the screen locks.
    bool SealOnLock = true;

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

    // Writes all ten keys, each in place, [Clipboard] ClearCopiedText when it is set or the
    // file has it already, and [Lock] SealOnLock when it is off or the file has it already;
    // other sections, keys and lines stay as they were. The
    // file is replaced as a whole, so a failure leaves the previous file intact. A file the user
    // may not write is refused, though its folder would allow the replacement. Raises
    // EHawSettings.
    void Save(const THawSettingsData& Data) const;

    [[nodiscard]] static THawSettingsData Defaults();

    // UserFilePath(".ini"): beside the executable for portable use, else
    // $XDG_CONFIG_HOME/HushAndWrite/HushAndWrite.ini. Raises EHawFileError when neither the
    // executable's path nor a home folder is known.
    [[nodiscard]] static std::string DefaultPath();

private:
    std::string FPath;
};

// Test seam (builds with tests only): whether the user may write the existing file at Path,
// answered as access(W_OK) does: 0, or the errno value (ENOENT when there is no file yet). Root
// passes every permission check, so tests answer here for another user. An empty function
// restores the real check.
#ifdef HAW_TEST_SEAMS
using TWriteAccess = std::function<int(const std::string& Path)>;
void SetWriteAccessForTesting(TWriteAccess Access);
#endif

// Where the editor keeps its own files (settings, crash log). Installed in /usr/bin the
// executable's folder is not the user's to write, so the file moves to the configuration folder.

// The environment the choice depends on; empty means unset.
struct TUserFileEnvironment {
    std::string XdgConfigHome; // $XDG_CONFIG_HOME
    std::string Home;          // $HOME, or the home folder in the password database
};

// What the choice asks of the file system. Tests pass their own answers.
struct TUserFileProbe {
    std::function<bool(const std::string& Path)> FileExists;
    std::function<bool(const std::string& Folder)> FolderWritable;
};

// The file named after the executable with Extension (".ini", ".crash.log") beside it when it
// already exists there or the executable's folder is writable (portable use); otherwise
// <config>/HushAndWrite/HushAndWrite<Extension>, where <config> is XdgConfigHome when absolute,
// else Home/.config. An empty ExecutablePath means unknown. Falls back to the executable's folder
// when no configuration folder is known, and returns "" when there is no place at all.
[[nodiscard]] std::string ChooseUserFilePath(std::string_view ExecutablePath,
                                             std::string_view Extension,
                                             const TUserFileEnvironment& Env,
                                             const TUserFileProbe& Probe);

// The running process's values and the real file system. The folder test refuses the system's
// program folders even to root, so a run as root never leaves a file in /usr/bin that every
// other user would then read and could never save.
[[nodiscard]] TUserFileEnvironment CurrentUserFileEnvironment();
[[nodiscard]] TUserFileProbe SystemUserFileProbe();

// /usr/bin, /usr/local/bin, /bin, the sbin and games folders; a trailing slash is ignored.
[[nodiscard]] bool IsSystemProgramFolder(std::string_view Folder);

// ChooseUserFilePath for the running executable; "" when there is no place.
[[nodiscard]] std::string UserFilePath(std::string_view Extension);

// UserFilePath(".crash.log"): where the program body writes its crash log. Never raises.
[[nodiscard]] std::string DefaultCrashLogPath() noexcept;

// Creates the missing folders above the file at Path (mode 0700, as for the configuration
// folder). Failures are left for the write that follows to report. Save calls it; the crash log
// writer should too.
void CreateParentFolders(const std::string& Path) noexcept;

} // namespace haw
