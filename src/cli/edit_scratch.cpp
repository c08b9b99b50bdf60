#include "cli/edit_scratch.h"

#include "common/ascii.h"
#include "crypto/crypto.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace haw::cli {

namespace {

bool IsFolder(const std::string& Path) noexcept {
    struct stat St {};
    return ::stat(Path.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

std::string Env(const char* Name) {
    const char* Value = std::getenv(Name);
    return Value ? Value : "";
}

std::string HexName() {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string Name = "haw-edit-";
    for (const std::uint8_t B : RandomBytes(8)) {
        Name += Hex[B >> 4];
        Name += Hex[B & 0xF];
    }
    return Name;
}

// Zeros over the whole of the file at Fd: on a memory file system the pages are given back as
// they are when the file goes, so the text would stay in them.
void Overwrite(int Fd) noexcept {
    struct stat St {};
    if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode))
        return;
    static const char Zeros[64 * 1024] = {};
    for (off_t At = 0; At < St.st_size;) {
        const auto N = static_cast<std::size_t>(
            std::min<off_t>(St.st_size - At, static_cast<off_t>(sizeof Zeros)));
        const ssize_t Done = ::pwrite(Fd, Zeros, N, At);
        if (Done < 0 && errno == EINTR)
            continue;
        if (Done <= 0)
            return;
        At += Done;
    }
    (void)::fsync(Fd); // on a disk (--allow-disk) the zeros go out before the name goes
}

// Everything in the folder at Dir, also what an editor made in folders of its own there.
void EmptyFolder(int Dir, int Depth) noexcept {
    const int Listed = ::fcntl(Dir, F_DUPFD_CLOEXEC, 0);
    if (Listed < 0)
        return;
    DIR* List = ::fdopendir(Listed);
    if (!List) {
        ::close(Listed);
        return;
    }
    std::vector<std::string> Names;
    try {
        while (const dirent* Entry = ::readdir(List)) {
            const std::string_view Name = Entry->d_name;
            if (Name != "." && Name != "..")
                Names.emplace_back(Name);
        }
    } catch (...) {
        // Without memory for the names what was listed is still removed.
    }
    ::closedir(List);
    for (const std::string& Name : Names) {
        struct stat St {};
        if (::fstatat(Dir, Name.c_str(), &St, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(St.st_mode)) {
            if (Depth < 16) {
                const TFd Sub(
                    ::openat(Dir, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (Sub.Valid())
                    EmptyFolder(Sub.Get(), Depth + 1);
            }
            (void)::unlinkat(Dir, Name.c_str(), AT_REMOVEDIR);
            continue;
        }
        if (S_ISREG(St.st_mode)) {
            const TFd File(::openat(Dir, Name.c_str(),
                                    O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            if (File.Valid())
                Overwrite(File.Get());
        }
        (void)::unlinkat(Dir, Name.c_str(), 0);
    }
}

} // namespace

bool IsMemoryFileSystem(const std::string& Path) noexcept {
    struct statfs Fs {};
    if (::statfs(Path.c_str(), &Fs) != 0)
        return false;
    return Fs.f_type == TMPFS_MAGIC || Fs.f_type == RAMFS_MAGIC;
}

std::optional<TScratchPlace> ChooseScratchPlace(const std::vector<std::string>& Memory,
                                                const std::vector<std::string>& Disk,
                                                bool AllowDisk, std::string& Why) {
    Why.clear();
    const auto Note = [&Why](const std::string& Path, std::string_view What) {
        if (!Why.empty())
            Why += "; ";
        Why.append(Path).append(" ").append(What);
    };
    for (const std::string& Path : Memory) {
        if (Path.empty() || Path[0] != '/')
            continue;
        if (!IsFolder(Path))
            Note(Path, "is not a folder");
        else if (!IsMemoryFileSystem(Path))
            Note(Path, "is not held in memory");
        else
            return TScratchPlace{Path, true};
    }
    if (Why.empty())
        Why = "no folder held in memory was named";
    if (!AllowDisk)
        return std::nullopt;
    for (const std::string& Path : Disk) {
        if (Path.empty() || Path[0] != '/')
            continue;
        if (IsFolder(Path))
            return TScratchPlace{Path, IsMemoryFileSystem(Path)};
        Note(Path, "is not a folder");
    }
    return std::nullopt;
}

std::vector<std::string> MemoryScratchPlaces() {
    return {Env("XDG_RUNTIME_DIR"), "/dev/shm"};
}

std::vector<std::string> DiskScratchPlaces() {
    return {Env("TMPDIR"), "/tmp"};
}

std::string ScratchNameFor(std::string_view NotePath) {
    const auto Slash = NotePath.rfind('/');
    std::string Name(Slash == std::string_view::npos ? NotePath : NotePath.substr(Slash + 1));
    constexpr std::string_view Suffix = ".haw";
    if (Name.size() > Suffix.size() &&
        AsciiSameText(std::string_view(Name).substr(Name.size() - Suffix.size()), Suffix))
        Name.resize(Name.size() - Suffix.size());
    if (Name.empty() || Name == "." || Name == "..")
        Name = "text";
    return Name;
}

int CreateScratchFile(int Dir, const std::string& Name) noexcept {
    int Fd = -1;
    do {
        Fd = ::openat(Dir, Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      ScratchFileMode);
    } while (Fd < 0 && errno == EINTR);
    // The umask may only have taken more away; the editor must be able to write it back.
    if (Fd >= 0 && ::fchmod(Fd, ScratchFileMode) != 0) {
        const int Err = errno;
        ::close(Fd);
        (void)::unlinkat(Dir, Name.c_str(), 0);
        errno = Err;
        return -1;
    }
    return Fd;
}

TScratchText::TScratchText(const std::string& Place, const std::string& Name,
                           std::span<const std::uint8_t> Text)
    : FName(Name) {
    for (int Attempt = 0;; ++Attempt) {
        FFolder = Place + (Place.ends_with('/') ? "" : "/") + HexName();
        if (::mkdir(FFolder.c_str(), ScratchFolderMode) == 0)
            break;
        const int Err = errno;
        if (Err != EEXIST || Attempt >= 100) {
            const std::string Folder = FFolder;
            FFolder.clear();
            RaiseFileError(Folder, "cannot make a private folder", Err);
        }
    }
    FPath = FFolder + "/" + FName;
    FDir.Reset(::open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!FDir.Valid()) {
        const int Err = errno;
        (void)::rmdir(FFolder.c_str());
        FFolder.clear();
        RaiseFileError(FPath, "cannot open its private folder", Err);
    }
    // Made with the umask taken off: the folder is the owner's alone whatever the umask is.
    if (::fchmod(FDir.Get(), ScratchFolderMode) != 0) {
        const int Err = errno;
        Remove();
        RaiseFileError(FPath, "cannot make its folder private", Err);
    }
    FFile.Reset(CreateScratchFile(FDir.Get(), FName));
    if (!FFile.Valid()) {
        const int Err = errno;
        Remove();
        RaiseFileError(FPath, "cannot create", Err);
    }
    if (!WriteAll(FFile.Get(), {reinterpret_cast<const char*>(Text.data()), Text.size()})) {
        const int Err = errno;
        Remove();
        RaiseFileError(FPath, "cannot write", Err);
    }
}

TScratchText::~TScratchText() {
    Remove();
}

SecretBytes TScratchText::ReadBack(std::uint64_t MaxBytes) const {
    const TFd File(::openat(FDir.Get(), FName.c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!File.Valid()) {
        if (errno == ENOENT)
            RaiseFileReason(FPath, "the editor left no file under this name", ENOENT);
        RaiseFileError(FPath, "", errno);
    }
    struct stat St {};
    if (::fstat(File.Get(), &St) != 0)
        RaiseFileError(FPath, "", errno);
    if (!S_ISREG(St.st_mode))
        RaiseFileReason(FPath, "not a regular file", EINVAL);
    if (static_cast<std::uint64_t>(St.st_size) >= MaxBytes)
        RaiseTooLarge(FPath, MaxBytes, "text");
    // One byte more than the size, so a file that grew since is noticed; growing moves the text
    // to a new block of secret memory and the old one is wiped as it is freed.
    SecretBytes Text(static_cast<std::size_t>(St.st_size) + 1);
    std::size_t Got = 0;
    for (;;) {
        if (Got == Text.size()) {
            if (Text.size() >= MaxBytes)
                RaiseTooLarge(FPath, MaxBytes, "text");
            Text.resize(std::min<std::uint64_t>(2 * Text.size(), MaxBytes));
        }
        const ssize_t N = ::read(File.Get(), Text.data() + Got, Text.size() - Got);
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0)
            RaiseFileError(FPath, "", errno);
        if (N == 0)
            break;
        Got += static_cast<std::size_t>(N);
    }
    Text.resize(Got);
    return Text;
}

void TScratchText::Remove() noexcept {
    if (FFolder.empty())
        return;
    // An editor that saves to a new file and renames it over the text leaves the text's first
    // pages without a name: only this descriptor still reaches them.
    if (FFile.Valid())
        Overwrite(FFile.Get());
    FFile.Close();
    if (FDir.Valid())
        EmptyFolder(FDir.Get(), 0);
    (void)::rmdir(FFolder.c_str());
    FDir.Close();
    FFolder.clear();
}

} // namespace haw::cli
