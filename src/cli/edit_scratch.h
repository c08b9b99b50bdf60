// Where haw edit keeps the text while an editor has it: a private folder on a file system held
// in memory, one file in it, and nothing of either once haw is done.
#pragma once

#include "common/fd.h"
#include "common/secret_memory.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace haw::cli {

inline constexpr mode_t ScratchFolderMode = 0700;
inline constexpr mode_t ScratchFileMode = 0600;

// Whether the file system of Path keeps its files in memory only (tmpfs, ramfs): what is written
// there never reaches a disk, and is gone at the next boot at the latest.
[[nodiscard]] bool IsMemoryFileSystem(const std::string& Path) noexcept;

struct TScratchPlace {
    std::string Folder;
    bool InMemory = false;
};

// The first of Memory that is a folder on a memory file system or, with AllowDisk, the first of
// Disk that is a folder. Empty entries (a variable that is not set) and relative ones are passed
// over. Without a place, nullopt, and Why says what each candidate was found to be.
[[nodiscard]] std::optional<TScratchPlace>
ChooseScratchPlace(const std::vector<std::string>& Memory, const std::vector<std::string>& Disk,
                   bool AllowDisk, std::string& Why);

// haw edit's candidates: $XDG_RUNTIME_DIR and /dev/shm in memory, $TMPDIR and /tmp on disk.
[[nodiscard]] std::vector<std::string> MemoryScratchPlaces();
[[nodiscard]] std::vector<std::string> DiskScratchPlaces();

// The text's name: the note's file name without ".haw", so an editor picks its mode by it.
[[nodiscard]] std::string ScratchNameFor(std::string_view NotePath);

// Name in the folder Dir for the text alone: a new file, never one already there nor one reached
// through a link, readable and writable by the owner only. The descriptor, or -1 with errno.
[[nodiscard]] int CreateScratchFile(int Dir, const std::string& Name) noexcept;

// A new folder in Place (mode ScratchFolderMode) holding the file Name with Text. Raises
// EHawFileError. The folder goes with the object, whatever an editor left in it.
class TScratchText {
public:
    TScratchText(const std::string& Place, const std::string& Name,
                 std::span<const std::uint8_t> Text);
    TScratchText(const TScratchText&) = delete;
    TScratchText& operator=(const TScratchText&) = delete;
    ~TScratchText();

    [[nodiscard]] const std::string& Folder() const noexcept { return FFolder; }
    [[nodiscard]] const std::string& Path() const noexcept { return FPath; }

    // The file under its name as the editor left it (an editor may have put a new file there),
    // in secret memory. Raises EHawFileError; a file of MaxBytes or more is refused.
    [[nodiscard]] SecretBytes ReadBack(std::uint64_t MaxBytes) const;

    // Overwrites with zeros the file as it was made, also when an editor has put another one
    // under its name, and every file in the folder; then removes them and the folder. Once only;
    // later calls do nothing.
    void Remove() noexcept;

private:
    std::string FFolder;
    std::string FName;
    std::string FPath;
    TFd FDir;
    TFd FFile; // the file as it was made, held so that its pages can be overwritten at the end
};

} // namespace haw::cli
