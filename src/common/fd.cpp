#include "common/fd.h"

#include "common/wipe.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace haw {

void RaiseFileReason(std::string_view Name, std::string_view Reason, int Err) {
    std::string Message(Name);
    Message += ": ";
    Message += Reason;
    throw EHawFileError(Message, Err);
}

void RaiseFileError(std::string_view Name, std::string_view What, int Err) {
    std::string Text(What);
    if (!Text.empty())
        Text += ": ";
    Text += std::system_category().message(Err);
    RaiseFileReason(Name, Text, Err);
}

void RaiseTooLarge(std::string_view Name, std::uint64_t MaxBytes, std::string_view Noun) {
    std::string Reason = "the ";
    Reason += Noun;
    Reason += " is too large (";
    Reason += std::to_string(MaxBytes);
    Reason += " bytes or more)";
    RaiseFileReason(Name, Reason, EFBIG);
}

namespace {
unsigned GClosedStandard = 0; // bit N: descriptor N was closed at start
} // namespace

void ReopenClosedStandardDescriptors() noexcept {
    for (int Fd = 0; Fd <= 2; ++Fd) {
        if (::fcntl(Fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is this one, since the lower ones are open by now.
        const int Null = ::open("/dev/null", Fd == 0 ? O_RDONLY : O_WRONLY);
        if (Null == Fd) {
            GClosedStandard |= 1U << Fd;
        } else if (Null >= 0) {
            (void)::dup2(Null, Fd);
            (void)::close(Null);
            GClosedStandard |= 1U << Fd;
        } else {
            // Without /dev/null (a bare chroot) nothing can keep the number: stop at once.
            ::_exit(3);
        }
    }
}

bool StandardDescriptorWasClosed(int Fd) noexcept {
    return Fd >= 0 && Fd <= 2 && (GClosedStandard & (1U << Fd)) != 0;
}

int TFd::Close() noexcept {
    if (FFd < 0)
        return 0;
    const int Rc = ::close(FFd);
    FFd = -1;
    return Rc == 0 ? 0 : errno;
}

int OpenRetrying(const std::string& Path, int Flags, mode_t Mode) noexcept {
    int Fd = -1;
    do {
        Fd = ::open(Path.c_str(), Flags, Mode);
    } while (Fd < 0 && errno == EINTR);
    return Fd;
}

bool WriteAll(int Fd, std::string_view Data) noexcept {
    while (!Data.empty()) {
        const ssize_t N = ::write(Fd, Data.data(), Data.size());
        if (N < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Data.remove_prefix(static_cast<std::size_t>(N));
    }
    return true;
}

namespace {

// The old buffer is wiped before it is released.
void GrowWiping(Bytes& Data, std::size_t NewSize) {
    Bytes Bigger;
    ResizeLarge(Bigger, NewSize);
    std::copy(Data.begin(), Data.end(), Bigger.begin());
    WipeBytes(Data);
    Data.swap(Bigger);
}

} // namespace

Bytes ReadAll(int Fd, std::string_view Name, std::size_t Initial, std::uint64_t MaxBytes,
              std::string_view Noun) {
    Bytes Data;
    ResizeLarge(Data, static_cast<std::size_t>(std::min<std::uint64_t>(Initial, MaxBytes)));
    std::size_t Used = 0;
    try {
        for (;;) {
            if (Used == Data.size()) {
                if (Used >= MaxBytes)
                    RaiseTooLarge(Name, MaxBytes, Noun);
                GrowWiping(Data, static_cast<std::size_t>(std::min<std::uint64_t>(
                                     std::max<std::uint64_t>(Data.size() * 2, 4096), MaxBytes)));
            }
            const ssize_t N = ::read(Fd, Data.data() + Used, Data.size() - Used);
            if (N < 0) {
                if (errno == EINTR)
                    continue;
                RaiseFileError(Name, "", errno);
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

} // namespace haw
