#include "common/atomic_file.h"

#include "common/fd.h"
#include "common/secret_memory.h"
#include "common/wipe.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace haw {

namespace {

#ifdef HAW_TEST_SEAMS
TFileFault& FaultHook() {
    static TFileFault Hook;
    return Hook;
}

int InjectedError(TFileStep Step) {
    const TFileFault& Hook = FaultHook();
    return Hook ? Hook(Step) : 0;
}
#else
constexpr int InjectedError(TFileStep) noexcept {
    return 0;
}
#endif

// The named temporary file being written, for the signal handler to remove. One at a time per
// process is all the programs need; a second writer simply is not covered.
char GPendingTemp[4096];
volatile std::sig_atomic_t GPendingSet = 0;

extern "C" void RemovePendingTempAndDie(int Sig) {
    if (GPendingSet)
        (void)::unlink(GPendingTemp);
    ::signal(Sig, SIG_DFL);
    ::raise(Sig);
}

// Every signal whose default action ends the process. The faults (SIGSEGV, ...) are in it too:
// the handler only unlinks, and the fault ends the process once it returns.
std::vector<int> EndingSignals() {
    std::vector<int> Signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                SIGXCPU, SIGPROF, SIGVTALRM, SIGSYS,  SIGIO};
#ifdef SIGSTKFLT
    Signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    Signals.push_back(SIGPWR);
#endif
#ifdef SIGRTMIN
    for (int Sig = SIGRTMIN; Sig <= SIGRTMAX; ++Sig)
        Signals.push_back(Sig);
#endif
    return Signals;
}

// The signals another process may send to end this one; held back while a file of another
// owner is rewritten in place, so that only SIGKILL can stop that rewrite halfway.
sigset_t AsyncEndingSignals() {
    sigset_t Set;
    sigemptyset(&Set);
    for (const int Sig : EndingSignals())
        if (Sig != SIGILL && Sig != SIGTRAP && Sig != SIGBUS && Sig != SIGFPE && Sig != SIGSEGV &&
            Sig != SIGSYS && Sig != SIGABRT)
            sigaddset(&Set, Sig);
    sigaddset(&Set, SIGTSTP); // a stopped rewrite is a torn file for as long as it is stopped
    return Set;
}

class TSignalsHeld {
public:
    TSignalsHeld() {
        const sigset_t Set = AsyncEndingSignals();
        FHeld = ::pthread_sigmask(SIG_BLOCK, &Set, &FOld) == 0;
    }
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;
    ~TSignalsHeld() {
        if (FHeld)
            (void)::pthread_sigmask(SIG_SETMASK, &FOld, nullptr); // what came meanwhile acts now
    }

private:
    sigset_t FOld{};
    bool FHeld = false;
};

// Removes a named temporary file unless the rename consumed it, also when a signal ends the
// process while it exists.
class TTempFile {
public:
    TTempFile() = default;
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    ~TTempFile() { Release(true); }
    void Set(std::string Path) {
        FPath = std::move(Path);
        if (FPath.size() < sizeof GPendingTemp && !GPendingSet) {
            std::memcpy(GPendingTemp, FPath.c_str(), FPath.size() + 1);
            GPendingSet = 1;
            FRegistered = true;
        }
    }
    void Release(bool Remove = false) noexcept {
        if (FRegistered) {
            GPendingSet = 0;
            FRegistered = false;
        }
        if (Remove && !FPath.empty())
            ::unlink(FPath.c_str());
        FPath.clear();
    }

private:
    std::string FPath;
    bool FRegistered = false;
};

// The mode a new file gets from open(2) with 0666: the umask read without changing it.
mode_t NewFileMode() {
    if (FILE* Status = std::fopen("/proc/self/status", "re")) {
        char Line[256];
        unsigned Mask = 0;
        bool Found = false;
        while (!Found && std::fgets(Line, sizeof Line, Status))
            Found = std::sscanf(Line, "Umask: %o", &Mask) == 1;
        std::fclose(Status);
        if (Found)
            return static_cast<mode_t>(0666 & ~Mask);
    }
    const mode_t Mask = ::umask(077);
    ::umask(Mask);
    return 0666 & ~Mask;
}

// An unnamed file in Folder (O_TMPFILE): nothing of it survives the process, even a kill or a
// power cut, until it is linked in. -1 with errno, EOPNOTSUPP where the system has no such files.
int OpenUnnamed(const std::string& Folder) {
    if (const int Err = InjectedError(TFileStep::fsCreateUnnamed)) {
        errno = Err;
        return -1;
    }
#ifdef O_TMPFILE
    const int Fd = OpenRetrying(Folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Kernels and file systems without it answer in several ways.
    if (Fd < 0 && (errno == EISDIR || errno == EINVAL))
        errno = EOPNOTSUPP;
    return Fd;
#else
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the unnamed file at Fd the name Path; false with errno.
bool LinkUnnamed(int Fd, const std::string& Path) {
    const std::string Self = "/proc/self/fd/" + std::to_string(Fd);
    if (::linkat(AT_FDCWD, Self.c_str(), AT_FDCWD, Path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // Without /proc mounted; needs a privilege ordinary users lack.
    return ::linkat(Fd, "", AT_FDCWD, Path.c_str(), AT_EMPTY_PATH) == 0;
}

// "cannot create a temporary file in its folder", saying when the folder is the reason.
[[noreturn]] void RaiseCannotCreate(const std::string& Path, const std::string& Folder, int Err) {
    if (Err == EACCES || Err == EPERM || Err == EROFS)
        RaiseFileError(Path, "the folder " + Folder + " is not writable", Err);
    if (Err == ENOENT)
        RaiseFileReason(Path, "the folder " + Folder + " does not exist", Err);
    if (Err == ENOTDIR)
        RaiseFileReason(Path, "the folder " + Folder + " is not a folder", Err);
    RaiseFileError(Path, "cannot create a temporary file in its folder " + Folder, Err);
}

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

// What a write to Path would replace. An existing file is opened for writing through the path as
// given before anything else, so the kernel's checks (permissions, protected symbolic links in
// sticky folders) decide whether it may be replaced; the replacement then goes where that open
// led. A link to nothing is replaced itself, as a new file would be.
struct TTarget {
    std::string Path; // the file to replace or create
    struct stat Old {};
    bool HaveOld = false;
    TFd Fd; // the existing file, open for writing
};

// The path the open descriptor Fd reached.
std::string PathOfDescriptor(int Fd, const std::string& Fallback) {
    const std::string Self = "/proc/self/fd/" + std::to_string(Fd);
    std::string Buffer(4096, '\0');
    const ssize_t N = ::readlink(Self.c_str(), Buffer.data(), Buffer.size());
    if (N > 0 && static_cast<std::size_t>(N) < Buffer.size() && Buffer[0] == '/') {
        Buffer.resize(static_cast<std::size_t>(N));
        return Buffer;
    }
    // Without /proc: the link resolved by name, which the open has just shown to be allowed.
    if (char* Real = ::realpath(Fallback.c_str(), nullptr)) {
        std::string Resolved(Real);
        std::free(Real);
        return Resolved;
    }
    return Fallback;
}

void FindTarget(const std::string& Path, TTarget& T) {
    struct stat St {};
    if (::stat(Path.c_str(), &St) == 0) {
        // Opening a FIFO or a device can block or have side effects: look first.
        if (S_ISDIR(St.st_mode))
            RaiseFileError(Path, "", EISDIR);
        if (!S_ISREG(St.st_mode))
            RaiseFileReason(Path, "not a regular file", EINVAL);
    }
    T.Fd.Reset(OpenRetrying(Path, O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    if (!T.Fd.Valid()) {
        if (errno != ENOENT)
            RaiseFileError(Path, "", errno);
        T.Path = Path;
        return;
    }
    if (::fstat(T.Fd.Get(), &T.Old) != 0)
        RaiseFileError(Path, "", errno);
    if (!S_ISREG(T.Old.st_mode))
        RaiseFileReason(Path, "not a regular file", EINVAL);
    T.HaveOld = true;
    T.Path = PathOfDescriptor(T.Fd.Get(), Path);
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

#ifdef HAW_TEST_SEAMS
void SetFileFaultForTesting(TFileFault Fault) {
    FaultHook() = std::move(Fault);
}
#endif

struct TWriteTarget::TState {
    TTarget Target;
};

TWriteTarget::TWriteTarget() = default;
TWriteTarget::TWriteTarget(TWriteTarget&&) noexcept = default;
TWriteTarget& TWriteTarget::operator=(TWriteTarget&&) noexcept = default;
TWriteTarget::~TWriteTarget() = default;

TWriteTarget CheckFileWritable(const std::string& Path) {
    TWriteTarget Found;
    struct stat St {};
    if (::stat(Path.c_str(), &St) == 0 && !S_ISREG(St.st_mode) && !S_ISDIR(St.st_mode)) {
        // Anything but a regular file is written where it is.
        if (::access(Path.c_str(), W_OK) != 0)
            RaiseCannotCreate(Path, Path, errno);
        return Found;
    }
    auto State = std::make_unique<TWriteTarget::TState>();
    FindTarget(Path, State->Target);
    const std::string Folder = FolderOf(State->Target.Path);
    struct stat Dir {};
    if (::stat(Folder.c_str(), &Dir) != 0)
        RaiseCannotCreate(Path, Folder, errno);
    if (!S_ISDIR(Dir.st_mode))
        RaiseCannotCreate(Path, Folder, ENOTDIR);
    if (::access(Folder.c_str(), W_OK | X_OK) != 0)
        RaiseCannotCreate(Path, Folder, errno);
    Found.FState = std::move(State);
    return Found;
}

struct TAtomicFile::TState {
    std::string Path; // as given, for messages
    TTarget Target;
    std::string Folder;
    TTempFile Temp;
    std::string TempPath;
    TFd Fd;
    bool Unnamed = false;
    std::string LostGroup;
};

TAtomicFile::TAtomicFile(const std::string& Path) : TAtomicFile(Path, TWriteTarget()) {}

TAtomicFile::TAtomicFile(const std::string& Path, TWriteTarget Checked)
    : FState(std::make_unique<TState>()) {
    TState& S = *FState;
    S.Path = Path;
    if (Checked.FState)
        S.Target = std::move(Checked.FState->Target);
    else
        FindTarget(Path, S.Target);
    S.Folder = FolderOf(S.Target.Path);

    if (const int Err = InjectedError(TFileStep::fsCreate))
        RaiseCannotCreate(Path, S.Folder, Err);
    // The data is written only for the owner to read; the file gets its final mode (an existing
    // file's, or what the umask leaves of 0666) only once it has the target's name.
    S.Fd.Reset(OpenUnnamed(S.Folder));
    S.Unnamed = S.Fd.Valid();
    if (!S.Unnamed && errno != EOPNOTSUPP)
        RaiseCannotCreate(Path, S.Folder, errno);
    for (int Attempt = 0; !S.Unnamed; ++Attempt) {
        S.TempPath = TempNameFor(S.Target.Path);
        // Known to the signal handler before the file exists, so no moment is left uncovered.
        S.Temp.Set(S.TempPath);
        S.Fd.Reset(
            OpenRetrying(S.TempPath, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (S.Fd.Valid())
            break;
        const int Err = errno;
        S.Temp.Release(); // not ours: it existed, or was never made
        if (Err != EEXIST || Attempt >= 100)
            RaiseCannotCreate(Path, S.Folder, Err);
    }
}

TAtomicFile::~TAtomicFile() = default;

std::string TAtomicFile::LostGroup() const {
    return FState->LostGroup;
}

void TAtomicFile::Write(std::string_view Data) {
    TState& S = *FState;
    if (!S.Fd.Valid())
        RaiseFileError(S.Path, "cannot write", EBADF);
    if (const int Err = InjectedError(TFileStep::fsWrite))
        RaiseFileError(S.Path, "cannot write", Err);
    if (!WriteAll(S.Fd.Get(), Data))
        RaiseFileError(S.Path, "cannot write", errno);
}

namespace {

// pread or pwrite of all of [Data, Data + Size) at At, through interruptions and short counts.
template <typename TCall>
void WholeAt(TCall Call, int Fd, std::uint8_t* Data, std::size_t Size, off_t At,
             const std::string& Path) {
    for (std::size_t Done = 0; Done < Size;) {
        const ssize_t N = Call(Fd, Data + Done, Size - Done, At + static_cast<off_t>(Done));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            RaiseFileError(Path, "cannot write", N == 0 ? EIO : errno);
        Done += static_cast<std::size_t>(N);
    }
}

} // namespace

void TAtomicFile::Rewrite(const std::function<void(std::span<std::uint8_t> Piece)>& Change) {
    TState& S = *FState;
    if (!S.Fd.Valid())
        RaiseFileError(S.Path, "cannot write", EBADF);
    struct stat St {};
    if (::fstat(S.Fd.Get(), &St) != 0)
        RaiseFileError(S.Path, "cannot write", errno);
    SecretBytes Piece(RewriteBytes);
    for (off_t At = 0; At < St.st_size;) {
        const auto Size = static_cast<std::size_t>(
            std::min<off_t>(St.st_size - At, static_cast<off_t>(Piece.size())));
        WholeAt(::pread, S.Fd.Get(), Piece.data(), Size, At, S.Path);
        Change({Piece.data(), Size});
        WholeAt(::pwrite, S.Fd.Get(), Piece.data(), Size, At, S.Path);
        At += static_cast<off_t>(Size);
    }
}

namespace {

// Copies the finished temporary file over the existing one through the descriptor that proved it
// writable. Not atomic, so only for a file whose owner a new file could not keep. A full disk is
// found before any byte changes, and the signals another process may send wait until the file is
// whole again: only SIGKILL or a power cut can leave it torn.
void RewriteInPlace(int From, int To, const std::string& Path) {
    struct stat St {};
    if (::fstat(From, &St) != 0)
        RaiseFileError(Path, "cannot write", errno);
    const off_t Size = St.st_size;
    struct stat Was {};
    if (::fstat(To, &Was) != 0)
        RaiseFileError(Path, "cannot write", errno);
    const TSignalsHeld Held;
    // The blocks are reserved without changing the file where the file system can; elsewhere the
    // file is grown and, if the disk is full, cut back to what it was.
    int Reserved = InjectedError(TFileStep::fsReserve);
    if (Reserved == 0 && Size > 0) {
        Reserved = ::fallocate(To, FALLOC_FL_KEEP_SIZE, 0, Size) == 0 ? 0 : errno;
        if (Reserved == EOPNOTSUPP) {
            Reserved = ::posix_fallocate(To, 0, Size);
            if (Reserved != 0)
                (void)!::ftruncate(To, Was.st_size);
        }
    }
    // Some file systems cannot reserve at all; the rewrite then finds a full disk as it goes.
    if (Reserved != 0 && Reserved != EOPNOTSUPP && Reserved != EINVAL)
        RaiseFileError(Path, "cannot write", Reserved);
    SecretBytes Piece(TAtomicFile::RewriteBytes); // the text passes through it
    for (off_t At = 0; At < Size;) {
        const auto N =
            static_cast<std::size_t>(std::min<off_t>(Size - At, static_cast<off_t>(Piece.size())));
        WholeAt(::pread, From, Piece.data(), N, At, Path);
        WholeAt(::pwrite, To, Piece.data(), N, At, Path);
        At += static_cast<off_t>(N);
    }
    if (::ftruncate(To, Size) != 0)
        RaiseFileError(Path, "cannot write", errno);
    if (::fsync(To) != 0)
        RaiseFileError(Path, "cannot flush to disk", errno);
}

// rename(2); for a new file, one made there meanwhile is not replaced where the file system can
// tell.
bool PutInPlace(const std::string& From, const std::string& To, bool Replacing) {
    if (!Replacing) {
        if (::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
    }
    return ::rename(From.c_str(), To.c_str()) == 0;
}

std::string GroupName(gid_t Gid) {
    std::vector<char> Buffer(16384);
    group Entry{};
    group* Found = nullptr;
    if (::getgrgid_r(Gid, &Entry, Buffer.data(), Buffer.size(), &Found) == 0 && Found)
        return Found->gr_name;
    return std::to_string(Gid);
}

} // namespace

void TAtomicFile::Commit() {
    TState& S = *FState;
    const std::string& Path = S.Path;
    TTarget& T = S.Target;
    if (!S.Fd.Valid())
        RaiseFileError(Path, "cannot write", EBADF);
    if (const int Err = InjectedError(TFileStep::fsFlush))
        RaiseFileError(Path, "cannot flush to disk", Err);
    if (::fsync(S.Fd.Get()) != 0)
        RaiseFileError(Path, "cannot flush to disk", errno);
    if (const int Err = InjectedError(TFileStep::fsRename))
        RaiseFileError(Path, "cannot replace the file", Err);
    // The file that was proved writable must still be the one under that name: otherwise the
    // data would go to a file moved elsewhere, or over one put in its place.
    struct stat Now {};
    if (T.HaveOld && (::lstat(T.Path.c_str(), &Now) != 0 || Now.st_dev != T.Old.st_dev ||
                      Now.st_ino != T.Old.st_ino))
        RaiseFileReason(Path, "cannot replace the file: it was replaced by another meanwhile",
                        EAGAIN);
    mode_t Mode = T.HaveOld ? (T.Old.st_mode & 07777) : NewFileMode();
    if (T.HaveOld && (T.Old.st_uid != ::geteuid() || T.Old.st_gid != ::getegid()) &&
        ::fchown(S.Fd.Get(), T.Old.st_uid, T.Old.st_gid) != 0) {
        if (T.Old.st_uid != ::geteuid()) {
            // Only root may give a file away. A file the user may write but not own keeps its
            // owner by being rewritten where it is.
            RewriteInPlace(S.Fd.Get(), T.Fd.Get(), Path);
            S.Fd.Close();
            S.Temp.Release(true);
            return;
        }
        // The user's own file, in a group the user is not in: replaced whole all the same.
        S.LostGroup = GroupName(T.Old.st_gid);
        Mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
    }
    bool Placed = false;
    if (S.Unnamed) {
        // A new file takes its name directly; an old one is replaced through a name of a moment,
        // made known to the signal handler before it exists.
        if (!T.HaveOld) {
            Placed = LinkUnnamed(S.Fd.Get(), T.Path);
            if (!Placed && errno == EEXIST)
                RaiseFileReason(Path, "cannot replace the file: another was made there meanwhile",
                                EEXIST);
        }
        if (!Placed) {
            S.TempPath = TempNameFor(T.Path);
            S.Temp.Set(S.TempPath);
            if (!LinkUnnamed(S.Fd.Get(), S.TempPath))
                RaiseFileError(Path, "cannot replace the file", errno);
        }
    }
    // Between the link and the rename only a SIGKILL or a power cut leaves the name of a moment.
    if (!Placed && !PutInPlace(S.TempPath, T.Path, T.HaveOld)) {
        if (errno == EEXIST && !T.HaveOld)
            RaiseFileReason(Path, "cannot replace the file: another was made there meanwhile",
                            EEXIST);
        RaiseFileError(Path, "cannot replace the file", errno);
    }
    S.Temp.Release();
    // Until now only the owner could read it, also under the name of a moment.
    (void)::fchmod(S.Fd.Get(), Mode);
    (void)::fsync(S.Fd.Get());
    S.Fd.Close();
    SyncFolder(S.Folder);
}

void WriteFileAtomically(const std::string& Path, std::string_view Data) {
    TAtomicFile File(Path);
    File.Write(Data);
    File.Commit();
}

void InstallTempFileCleanup() noexcept {
    struct sigaction Ignore {};
    Ignore.sa_handler = SIG_IGN;
    sigemptyset(&Ignore.sa_mask);
    (void)::sigaction(SIGXFSZ, &Ignore, nullptr);
    try {
        for (const int Sig : EndingSignals()) {
            struct sigaction Old {};
            if (::sigaction(Sig, nullptr, &Old) != 0 || Old.sa_handler != SIG_DFL)
                continue; // an ignored signal stays ignored, a program's own handler stays
            struct sigaction Ours {};
            Ours.sa_handler = RemovePendingTempAndDie;
            sigemptyset(&Ours.sa_mask);
            (void)::sigaction(Sig, &Ours, nullptr);
        }
    } catch (...) {
        // Without memory for the list the signals keep their default action.
    }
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

    if (const int Err = InjectedError(TFileStep::fsOpenRead))
        RaiseFileError(Path, "", Err);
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
