// File descriptors for everything that reads or writes outside the process: an owning handle,
// and the loops that retry interrupted calls and read a stream to its end.
#pragma once

#include "common/bytes.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace haw {

// A file could not be read or written. The message names the path and the reason, e.g.
// "/home/a/x.haw: cannot write: No space left on device". Errno is the errno value that names the
// failure (ENOENT, EISDIR, EFBIG for a file over the limit, EINVAL for a file that is not regular).
class EHawFileError : public std::runtime_error {
public:
    EHawFileError(const std::string& Message, int Errno)
        : std::runtime_error(Message), FErrno(Errno) {}
    [[nodiscard]] int Errno() const noexcept { return FErrno; }

private:
    int FErrno;
};

// Raises EHawFileError "<Name>: <What>: <system's text for Err>" ("<Name>: <text>" when What is
// empty).
[[noreturn]] void RaiseFileError(std::string_view Name, std::string_view What, int Err);
// Raises EHawFileError "<Name>: <Reason>" with Err.
[[noreturn]] void RaiseFileReason(std::string_view Name, std::string_view Reason, int Err);

class TFd {
public:
    TFd() = default;
    explicit TFd(int Fd) noexcept : FFd(Fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    TFd(TFd&& Other) noexcept : FFd(Other.Release()) {}
    TFd& operator=(TFd&& Other) noexcept {
        if (this != &Other)
            Reset(Other.Release());
        return *this;
    }
    ~TFd() { Close(); }
    [[nodiscard]] int Get() const noexcept { return FFd; }
    [[nodiscard]] bool Valid() const noexcept { return FFd >= 0; }
    // Gives the descriptor up without closing it.
    int Release() noexcept {
        const int Fd = FFd;
        FFd = -1;
        return Fd;
    }
    void Reset(int Fd) noexcept {
        Close();
        FFd = Fd;
    }
    // The errno of close, 0 on success: close's result matters after the last write.
    int Close() noexcept;

private:
    int FFd = -1;
};

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed. Called first thing, before
// anything else is opened: a file opened later would take the free number, and what was meant for
// a standard stream (a complaint, the output) would go into that file, or the file would be read
// as the input.
void ReopenClosedStandardDescriptors() noexcept;
// Whether descriptor Fd (0, 1 or 2) was closed when ReopenClosedStandardDescriptors ran: it now
// holds /dev/null, which is no input or output anyone gave.
[[nodiscard]] bool StandardDescriptorWasClosed(int Fd) noexcept;

// open(2), retried while interrupted; -1 with errno set on failure.
[[nodiscard]] int OpenRetrying(const std::string& Path, int Flags, mode_t Mode = 0) noexcept;

// Writes all of Data; false with errno set on failure.
[[nodiscard]] bool WriteAll(int Fd, std::string_view Data) noexcept;

// Reads Fd to its end into a buffer that starts with room for Initial bytes and grows as needed.
// Refuses MaxBytes or more with EFBIG and "the <Noun> is too large (<MaxBytes> bytes or more)";
// read failures raise "<Name>: <reason>". Buffers left behind by growing, and the buffer itself on
// failure, are wiped: they may hold plaintext.
[[nodiscard]] Bytes ReadAll(int Fd, std::string_view Name, std::size_t Initial,
                            std::uint64_t MaxBytes, std::string_view Noun);

// The EFBIG refusal ReadAll raises, for readers that meet the limit elsewhere.
[[noreturn]] void RaiseTooLarge(std::string_view Name, std::uint64_t MaxBytes,
                                std::string_view Noun);

} // namespace haw
