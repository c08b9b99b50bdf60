#include "common/atomic_file.h"

#include "common/fd.h"
#include "common/wipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace haw {

namespace {

TFileFault& FaultHook() {
    static TFileFault Hook;
    return Hook;
}

int InjectedError(TFileStep Step) {
    const TFileFault& Hook = FaultHook();
    return Hook ? Hook(Step) : 0;
}

// Removes the temporary file unless the rename consumed it.
class TTempFile {
public:
    TTempFile() = default;
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    ~TTempFile() {
        if (!FPath.empty())
            ::unlink(FPath.c_str());
    }
    void Set(std::string Path) { FPath = std::move(Path); }
    void Release() noexcept { FPath.clear(); }

private:
    std::string FPath;
};

std::string FolderOf(const std::string& Path) {
    const auto Slash = Path.rfind('/');
    if (Slash == std::string::npos)
        return ".";
    if (Slash == 0)
        return "/";
    return Path.substr(0, Slash);
}

std::string TempNameFor(const std::string& Target) {
    static thread_local std::mt19937_64 Gen{std::random_device{}()};
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const auto Slash = Target.rfind('/');
    const std::string Prefix =
        Slash == std::string::npos ? std::string() : Target.substr(0, Slash + 1);
    // Keep room for the decoration within the usual 255-byte name limit.
    const std::string Name =
        Target.substr(Slash == std::string::npos ? 0 : Slash + 1).substr(0, 200);
    std::string Suffix(8, 'x');
    for (char& C : Suffix)
        C = Alphabet[Gen() % (sizeof(Alphabet) - 1)];
    return Prefix + "." + Name + "." + Suffix + ".tmp";
}

// Writing through a symbolic link must replace the file it names, not the link.
std::string ResolveTarget(const std::string& Path) {
    struct stat St {};
    if (::lstat(Path.c_str(), &St) == 0 && S_ISLNK(St.st_mode)) {
        if (char* Real = ::realpath(Path.c_str(), nullptr)) {
            std::string Resolved(Real);
            std::free(Real);
            return Resolved;
        }
    }
    return Path;
}

void SyncFolder(const std::string& Folder) noexcept {
    TFd Dir(::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Dir.Valid())
        ::fsync(Dir.Get()); // the rename is done; some file systems cannot sync folders
}

void CheckReadable(const std::string& Path, const struct stat& St, std::uint64_t MaxBytes) {
    if (S_ISDIR(St.st_mode))
        RaiseFileError(Path, "", EISDIR);
    if (!S_ISREG(St.st_mode))
        RaiseFileReason(Path, "not a regular file", EINVAL);
    if (static_cast<std::uint64_t>(St.st_size) >= MaxBytes)
        RaiseTooLarge(Path, MaxBytes, "file");
}

} // namespace

void SetFileFaultForTesting(TFileFault Fault) {
    FaultHook() = std::move(Fault);
}

void WriteFileAtomically(const std::string& Path, std::string_view Data) {
    const std::string Target = ResolveTarget(Path);
    struct stat Old {};
    const bool HaveOld = ::stat(Target.c_str(), &Old) == 0;
    if (HaveOld && S_ISDIR(Old.st_mode))
        RaiseFileError(Path, "", EISDIR);
    if (HaveOld && !S_ISREG(Old.st_mode))
        RaiseFileReason(Path, "not a regular file", EINVAL);

    TTempFile Temp;
    TFd Fd;
    if (const int Err = InjectedError(TFileStep::fsCreate))
        RaiseFileError(Path, "cannot create a temporary file in its folder", Err);
    // An existing file's mode is used from the start, so its data is never readable by more
    // people than before; the umask applies to new files as with any ordinary create.
    const mode_t CreateMode = HaveOld ? (Old.st_mode & 0777) : 0666;
    std::string TempPath;
    for (int Attempt = 0;; ++Attempt) {
        TempPath = TempNameFor(Target);
        const int Handle = ::open(TempPath.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, CreateMode);
        if (Handle >= 0) {
            Fd.Reset(Handle);
            Temp.Set(TempPath);
            break;
        }
        const int Err = errno;
        if (Err == EINTR || (Err == EEXIST && Attempt < 100))
            continue;
        RaiseFileError(Path, "cannot create a temporary file in its folder", Err);
    }
    if (HaveOld) {
        // Best effort: only root may give a file away, and a failure leaves a narrower mode.
        if (Old.st_uid != ::geteuid() || Old.st_gid != ::getegid())
            (void)!::fchown(Fd.Get(), Old.st_uid, Old.st_gid);
        (void)::fchmod(Fd.Get(), Old.st_mode & 07777);
    }

    if (const int Err = InjectedError(TFileStep::fsWrite))
        RaiseFileError(Path, "cannot write", Err);
    if (!WriteAll(Fd.Get(), Data))
        RaiseFileError(Path, "cannot write", errno);

    if (const int Err = InjectedError(TFileStep::fsFlush))
        RaiseFileError(Path, "cannot flush to disk", Err);
    if (::fsync(Fd.Get()) != 0)
        RaiseFileError(Path, "cannot flush to disk", errno);
    if (const int Err = Fd.Close())
        RaiseFileError(Path, "cannot flush to disk", Err);

    if (const int Err = InjectedError(TFileStep::fsRename))
        RaiseFileError(Path, "cannot replace the file", Err);
    if (::rename(TempPath.c_str(), Target.c_str()) != 0)
        RaiseFileError(Path, "cannot replace the file", errno);
    Temp.Release();
    SyncFolder(FolderOf(Target));
}

void WriteFileAtomically(const std::string& Path, const Bytes& Data) {
    WriteFileAtomically(Path,
                        std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size()));
}

int OpenFileForReading(const std::string& Path, std::uint64_t MaxBytes, std::uint64_t& Size) {
    // Look before opening: opening a FIFO or a device can block or have side effects.
    struct stat St {};
    if (::stat(Path.c_str(), &St) != 0)
        RaiseFileError(Path, "", errno);
    CheckReadable(Path, St, MaxBytes);

    TFd Fd(OpenRetrying(Path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!Fd.Valid())
        RaiseFileError(Path, "", errno);
    // The name may have been swapped for something else since the first look.
    if (::fstat(Fd.Get(), &St) != 0)
        RaiseFileError(Path, "", errno);
    CheckReadable(Path, St, MaxBytes);
    Size = static_cast<std::uint64_t>(St.st_size);
    return Fd.Release();
}

Bytes ReadFileBytes(const std::string& Path, std::uint64_t MaxBytes) {
    std::uint64_t Size = 0;
    TFd Fd(OpenFileForReading(Path, MaxBytes, Size));

    // One byte more than the size, so a file that grew since is noticed without a copy.
    return ReadAll(Fd.Get(), Path, static_cast<std::size_t>(Size + 1), MaxBytes, "file");
}

std::string ExecutablePath() {
    std::string Buffer(256, '\0');
    for (;;) {
        const ssize_t N = ::readlink("/proc/self/exe", Buffer.data(), Buffer.size());
        if (N < 0)
            RaiseFileError("/proc/self/exe", "", errno);
        if (static_cast<std::size_t>(N) < Buffer.size()) {
            Buffer.resize(static_cast<std::size_t>(N));
            break;
        }
        Buffer.resize(Buffer.size() * 2);
    }
    // An executable replaced while running is reported with this mark after its name.
    static constexpr std::string_view Deleted = " (deleted)";
    struct stat St {};
    if (Buffer.ends_with(Deleted) && ::lstat(Buffer.c_str(), &St) != 0)
        Buffer.resize(Buffer.size() - Deleted.size());
    return Buffer;
}

std::string ReplaceExtension(std::string_view Path, std::string_view Ext) {
    const auto Slash = Path.rfind('/');
    const std::size_t NameStart = Slash == std::string_view::npos ? 0 : Slash + 1;
    const auto Dot = Path.rfind('.');
    std::string Result(Path);
    if (Dot != std::string_view::npos && Dot > NameStart)
        Result.resize(Dot);
    Result += Ext;
    return Result;
}

} // namespace haw
