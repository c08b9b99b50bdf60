#include "cli/io.h"

#include "common/atomic_file.h"
#include "crypto/crypto.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace haw::cli {

namespace {

constexpr std::string_view StdinName = "standard input";
constexpr std::string_view StdoutName = "standard output";

[[noreturn]] void Fail(std::string_view Name, int Err, std::string_view Reason = {}) {
    std::string Message(Name);
    Message += ": ";
    Message += Reason.empty() ? std::system_category().message(Err) : std::string(Reason);
    throw EHawFileError(Message, Err);
}

[[noreturn]] void TooLarge(std::string_view Name, std::uint64_t MaxBytes) {
    Fail(Name, EFBIG, "the input is too large (" + std::to_string(MaxBytes) + " bytes or more)");
}

// The old buffer is wiped before it is released: it may hold plaintext.
void GrowWiping(Bytes& Data, std::size_t NewSize) {
    Bytes Bigger;
    ResizeLarge(Bigger, NewSize);
    std::copy(Data.begin(), Data.end(), Bigger.begin());
    WipeBytes(Data);
    Data.swap(Bigger);
}

class TFd {
public:
    explicit TFd(int Fd) noexcept : FFd(Fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        if (FFd >= 0)
            ::close(FFd);
    }
    [[nodiscard]] int Get() const noexcept { return FFd; }

private:
    int FFd;
};

bool IsStream(const struct stat& St) noexcept {
    return S_ISFIFO(St.st_mode) || S_ISCHR(St.st_mode) || S_ISSOCK(St.st_mode);
}

} // namespace

Bytes ReadDescriptor(int Fd, const std::string& Name, std::uint64_t MaxBytes) {
    struct stat St {};
    if (::fstat(Fd, &St) != 0)
        Fail(Name, errno);
    if (S_ISDIR(St.st_mode))
        Fail(Name, EISDIR);
    std::size_t Initial = 64 * 1024;
    if (S_ISREG(St.st_mode)) {
        // Standard input redirected from a file: its size is known, so one buffer will do.
        const off_t Here = ::lseek(Fd, 0, SEEK_CUR);
        const std::uint64_t Left = static_cast<std::uint64_t>(
            St.st_size - std::min<off_t>(St.st_size, Here < 0 ? 0 : Here));
        if (Left >= MaxBytes)
            TooLarge(Name, MaxBytes);
        Initial = static_cast<std::size_t>(Left + 1);
    }
    Bytes Data;
    ResizeLarge(Data, static_cast<std::size_t>(std::min<std::uint64_t>(Initial, MaxBytes)));
    std::size_t Used = 0;
    try {
        for (;;) {
            if (Used == Data.size()) {
                if (Used >= MaxBytes)
                    TooLarge(Name, MaxBytes);
                GrowWiping(Data, static_cast<std::size_t>(
                                     std::min<std::uint64_t>(Data.size() * 2, MaxBytes)));
            }
            const ssize_t N = ::read(Fd, Data.data() + Used, Data.size() - Used);
            if (N < 0) {
                if (errno == EINTR)
                    continue;
                Fail(Name, errno);
            }
            if (N == 0)
                break;
            Used += static_cast<std::size_t>(N);
        }
    } catch (...) {
        WipeBytes(Data);
        throw;
    }
    Data.resize(Used);
    return Data;
}

Bytes ReadInput(const std::string& Path) {
    if (Path.empty())
        return ReadDescriptor(STDIN_FILENO, std::string(StdinName), MaxInputBytes);
    struct stat St {};
    if (::stat(Path.c_str(), &St) == 0 && IsStream(St)) {
        int Fd = -1;
        do {
            Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        } while (Fd < 0 && errno == EINTR);
        if (Fd < 0)
            Fail(Path, errno);
        TFd Closer(Fd);
        return ReadDescriptor(Fd, Path, MaxInputBytes);
    }
    return ReadFileBytes(Path, MaxInputBytes);
}

TInputPieces::TInputPieces(const std::string& Path) : FName(Path.empty() ? StdinName : Path) {
    if (Path.empty()) {
        struct stat St {};
        if (::fstat(STDIN_FILENO, &St) == 0 && S_ISREG(St.st_mode)) {
            // ReadDescriptor's checks for a file on standard input, without its buffer.
            const off_t Here = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
            const std::uint64_t Left = static_cast<std::uint64_t>(
                St.st_size - std::min<off_t>(St.st_size, Here < 0 ? 0 : Here));
            if (Left >= MaxInputBytes)
                TooLarge(FName, MaxInputBytes);
            FFd = STDIN_FILENO;
            FExpected = Left;
            return;
        }
    } else {
        struct stat St {};
        if (::stat(Path.c_str(), &St) != 0 || !IsStream(St)) {
            FFd = OpenFileForReading(Path, MaxInputBytes, FExpected);
            FOwnsFd = true;
            FNamedFile = true;
            return;
        }
    }
    FWhole = ReadInput(Path);
    FExpected = FWhole.size();
}

TInputPieces::~TInputPieces() {
    if (FOwnsFd)
        ::close(FFd);
    WipeBytes(FWhole);
}

std::size_t TInputPieces::Read(std::uint8_t* Buffer, std::size_t Size) {
    if (FFd < 0) {
        const std::size_t N =
            static_cast<std::size_t>(std::min<std::uint64_t>(Size, FWhole.size() - FRead));
        std::copy_n(FWhole.begin() + static_cast<std::ptrdiff_t>(FRead), N, Buffer);
        FRead += N;
        return N;
    }
    for (;;) {
        const ssize_t N = ::read(FFd, Buffer, Size);
        if (N < 0) {
            if (errno == EINTR)
                continue;
            Fail(FName, errno);
        }
        FRead += static_cast<std::uint64_t>(N);
        // A file that grew past the limit while it was read.
        if (FRead >= MaxInputBytes) {
            if (FNamedFile)
                Fail(FName, EFBIG,
                     "the file is too large (" + std::to_string(MaxInputBytes) + " bytes or more)");
            TooLarge(FName, MaxInputBytes);
        }
        return static_cast<std::size_t>(N);
    }
}

void WriteOutput(const std::string& Path, std::string_view Data) {
    if (!Path.empty()) {
        WriteFileAtomically(Path, Data);
        return;
    }
    while (!Data.empty()) {
        const ssize_t N = ::write(STDOUT_FILENO, Data.data(), Data.size());
        if (N < 0) {
            if (errno == EINTR)
                continue;
            Fail(StdoutName, errno);
        }
        Data.remove_prefix(static_cast<std::size_t>(N));
    }
}

void WriteOutput(const std::string& Path, const Bytes& Data) {
    WriteOutput(Path, AsText(Data));
}

} // namespace haw::cli
