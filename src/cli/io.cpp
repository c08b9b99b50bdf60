/*
 * Opens, reads and writes a command's input and output, an empty path standing for a standard
 * stream. ReadInput returns a whole input, while TInputPieces settles in its constructor what kind
 * of source it has and then serves Read from it. TOutput likewise picks either a descriptor
 * written at once or a TAtomicFile, whose data takes the path's place at Commit, so Commit must
 * follow the last Write. Both classes pass EHawFileError through AsInput or AsOutput to become the
 * command's failure words; ReadInput and ReadDescriptor let it out as it is. Printable escapes
 * text for a terminal.
 */
#include "cli/io.h"

#include "cli/options.h"
#include "cli/report.h"
#include "common/atomic_file.h"
#include "common/fd.h"
#include "common/note_policy.h"
#include "common/utf8.h"
#include "common/wipe.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace haw::cli {

namespace {

constexpr std::string_view StdinName = "standard input";
constexpr std::string_view StdoutName = "standard output";

// A standard stream that was closed when haw started holds /dev/null now, which is no input and
// no output anyone gave: reading it would seal an empty text, writing to it would lose the result.
void RefuseClosedStream(int Fd) {
    if (StandardDescriptorWasClosed(Fd))
        throw EHawFileError(
            Fd == STDIN_FILENO ? "standard input is closed" : "standard output is closed", EBADF);
}

[[noreturn]] void TooLarge(std::string_view Name) {
    RaiseTooLarge(Name, MaxInputBytes, "input");
}

bool IsStreamMode(const struct stat& St) noexcept {
    return S_ISFIFO(St.st_mode) || S_ISCHR(St.st_mode) || S_ISSOCK(St.st_mode);
}

#ifdef HAW_TEST_SEAMS
TReadFault& ReadFault() {
    static TReadFault Hook;
    return Hook;
}
#endif

// The faults of a command's own input and output end the command with the words for them.
template <typename TFn> decltype(auto) AsInput(const std::string& Given, TFn&& Fn) {
    try {
        return Fn();
    } catch (const EHawFileError& E) {
        // FailRead ends in EHawExit, so no value has to be returned here. Other exceptions, such
        // as std::bad_alloc, are not caught and pass through unchanged.
        FailRead(Given, E);
    }
}

template <typename TFn> decltype(auto) AsOutput(const std::string& Given, TFn&& Fn) {
    try {
        return Fn();
    } catch (const EHawFileError& E) {
        FailWrite(Given, E);
    }
}

} // namespace

#ifdef HAW_TEST_SEAMS
void SetReadFaultForTesting(TReadFault Fault) {
    ReadFault() = std::move(Fault);
}
#endif

Bytes ReadDescriptor(int Fd, const std::string& Name, std::uint64_t MaxBytes) {
    struct stat St {};
    if (::fstat(Fd, &St) != 0)
        RaiseFileError(Name, "", errno);
    if (S_ISDIR(St.st_mode))
        RaiseFileError(Name, "", EISDIR);
    std::size_t Initial = 64 * 1024;
    if (S_ISREG(St.st_mode)) {
        // Standard input redirected from a file: its size is known, so one buffer will do.
        const off_t Here = ::lseek(Fd, 0, SEEK_CUR);
        // What is left from the current position, since the descriptor may already be part way
        // into the file. With 100 bytes and position 40, Left is 60 and the buffer below starts at
        // 61; a position past the end is cut to the size, which keeps the difference from going
        // below zero. A failed lseek counts as position 0.
        const std::uint64_t Left = static_cast<std::uint64_t>(
            St.st_size - std::min<off_t>(St.st_size, Here < 0 ? 0 : Here));
        if (Left >= MaxBytes)
            RaiseTooLarge(Name, MaxBytes, "input");
        Initial = static_cast<std::size_t>(Left + 1);
    }
    return ReadAll(Fd, Name, Initial, MaxBytes, "input");
}

Bytes ReadInput(const std::string& Path) {
    if (Path.empty()) {
        RefuseClosedStream(STDIN_FILENO);
        return ReadDescriptor(STDIN_FILENO, std::string(StdinName), MaxInputBytes);
    }
    struct stat St {};
    if (::stat(Path.c_str(), &St) == 0 && IsStreamMode(St)) {
        const TFd Fd(OpenRetrying(Path, O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!Fd.Valid())
            RaiseFileError(Path, "", errno);
        return ReadDescriptor(Fd.Get(), Path, MaxInputBytes);
    }
    return ReadFileBytes(Path, MaxInputBytes);
}

TInputPieces::TInputPieces(const std::string& Path)
    : FGiven(Path), FName(Path.empty() ? StdinName : Path) {
    AsInput(FGiven, [&] { Open(Path); });
}

// Leaves one of three states. FFd with FStart at 0 or above is a file that can be read again; FFd
// with FStart at -1 is a source read once, such as a pipe; FFd at -1 means the text lies in
// FWhole. CanRewind and ReadSome tell them apart by these fields alone.
void TInputPieces::Open(const std::string& Path) {
    if (Path.empty()) {
        RefuseClosedStream(STDIN_FILENO);
        struct stat St {};
        if (::fstat(STDIN_FILENO, &St) == 0 && S_ISREG(St.st_mode)) {
            // ReadDescriptor's checks for a file on standard input, without its buffer.
            const off_t Here = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
            const std::uint64_t Left = static_cast<std::uint64_t>(
                St.st_size - std::min<off_t>(St.st_size, Here < 0 ? 0 : Here));
            if (Left >= MaxInputBytes)
                TooLarge(FName);
            FFd = STDIN_FILENO;
            // Not 0: when part of the file was read before haw got it, Rewind must return to this
            // position and not to the part before it.
            FStart = Here;
            return;
        }
        if (::isatty(STDIN_FILENO) != 1) {
            struct stat Dir {};
            if (::fstat(STDIN_FILENO, &Dir) == 0 && S_ISDIR(Dir.st_mode))
                RaiseFileError(FName, "", EISDIR);
            FFd = STDIN_FILENO;
            return;
        }
    } else {
        struct stat St {};
        if (::stat(Path.c_str(), &St) != 0 || !IsStreamMode(St)) {
            std::uint64_t Size = 0;
            FFd = OpenFileForReading(Path, MaxInputBytes, Size);
            FOwnsFd = true;
            FNamedFile = true;
            FStart = 0;
            return;
        }
        TFd Fd(OpenRetrying(Path, O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!Fd.Valid())
            RaiseFileError(Path, "", errno);
        if (::isatty(Fd.Get()) != 1) {
            FFd = Fd.Release();
            FOwnsFd = true;
            return;
        }
    }
    FWhole = ReadInput(Path);
}

TInputPieces::~TInputPieces() {
    // Standard input is borrowed and stays open; FFd is closed only when Open opened it. FWhole
    // may hold plaintext, so it is wiped before its memory is given back.
    if (FOwnsFd)
        ::close(FFd);
    WipeBytes(FWhole);
}

void TInputPieces::Rewind() {
    // FFd below 0 needs no seek, as ReadSome copies from FWhole at FRead. Resetting FRead also
    // starts the count against MaxInputBytes anew; without that, a second pass over a large file
    // would be refused as too large.
    if (FFd >= 0 && ::lseek(FFd, FStart, SEEK_SET) < 0)
        AsInput(FGiven, [&] { RaiseFileError(FName, "", errno); });
    FRead = 0;
}

std::size_t TInputPieces::Read(std::uint8_t* Buffer, std::size_t Size) {
    return AsInput(FGiven, [&] {
        // Pipes hand over what they hold; full pieces keep the callers' work per byte low.
        std::size_t Got = 0;
        while (Got < Size) {
            const std::size_t N = ReadSome(Buffer + Got, Size - Got);
            if (N == 0)
                break;
            Got += N;
        }
        return Got;
    });
}

std::size_t TInputPieces::ReadSome(std::uint8_t* Buffer, std::size_t Size) {
    if (FFd < 0) {
        const std::size_t N =
            static_cast<std::size_t>(std::min<std::uint64_t>(Size, FWhole.size() - FRead));
        std::copy_n(FWhole.begin() + static_cast<std::ptrdiff_t>(FRead), N, Buffer);
        FRead += N;
        return N;
    }
#ifdef HAW_TEST_SEAMS
    if (const TReadFault& Fault = ReadFault())
        if (const int Err = Fault(FRead))
            RaiseFileError(FName, "", Err);
#endif
    for (;;) {
        const ssize_t N = ::read(FFd, Buffer, Size);
        if (N < 0) {
            if (errno == EINTR)
                continue;
            RaiseFileError(FName, "", errno);
        }
        // Counted for pipes as well, where it is the only check of size: pieces below the limit
        // may have been handed out before this raises. Reaching MaxInputBytes exactly is refused,
        // as in Open.
        FRead += static_cast<std::uint64_t>(N);
        // A file that grew past the limit while it was read.
        if (FRead >= MaxInputBytes) {
            if (FNamedFile)
                RaiseTooLarge(FName, MaxInputBytes, "file");
            TooLarge(FName);
        }
        return static_cast<std::size_t>(N);
    }
}

TOutput::TOutput(const std::string& Path, TWriteTarget Checked)
    : FGiven(Path), FName(Path.empty() ? StdoutName : Path) {
    AsOutput(FGiven, [&] { Open(Path, std::move(Checked)); });
}

void TOutput::Open(const std::string& Path, TWriteTarget Checked) {
    if (Path.empty()) {
        RefuseClosedStream(STDOUT_FILENO);
        FFd = STDOUT_FILENO;
        return;
    }
    // Asked before stat: /dev/stdout redirected to a regular file would look like a regular file
    // there and be replaced at Commit, leaving the shell's descriptor on the old one.
    if (const std::optional<int> Own = DescriptorOfPath(Path)) {
        // One of our own descriptors, perhaps a file the shell opened for appending: written at
        // its position, never replaced.
        FFd = ::fcntl(*Own, F_DUPFD_CLOEXEC, 3);
        if (FFd < 0)
            RaiseFileError(Path, "", errno);
        // FFd is a copy that shares the position and the append flag with the original, and
        // closing it in the destructor leaves the original open. The 3 above keeps it clear of the
        // standard descriptors.
        FOwnsFd = true;
        return;
    }
    struct stat St {};
    if (::stat(Path.c_str(), &St) == 0 && !S_ISREG(St.st_mode) && !S_ISDIR(St.st_mode)) {
        // /dev/null, /dev/stdout, a FIFO or >(...): there is no file to replace, so the data goes
        // straight in, as other tools write there.
        FFd = OpenRetrying(Path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (FFd < 0)
            RaiseFileError(Path, "", errno);
        FOwnsFd = true;
        return;
    }
    FFile = std::make_unique<TAtomicFile>(Path, std::move(Checked));
}

TOutput::~TOutput() {
    if (FOwnsFd)
        ::close(FFd);
}

void TOutput::Write(std::string_view Data) {
    AsOutput(FGiven, [&] {
        if (FFile)
            FFile->Write(Data);
        else if (!WriteAll(FFd, Data))
            RaiseFileError(FName, FOwnsFd ? "cannot write" : "", errno);
    });
}

void TOutput::Rewrite(const std::function<void(std::span<std::uint8_t> Piece)>& Change) {
    AsOutput(FGiven, [&] {
        if (!FFile)
            RaiseFileError(FName, "cannot write", EBADF);
        FFile->Rewrite(Change);
    });
}

void TOutput::Commit() {
    if (FFile)
        AsOutput(FGiven, [&] { FFile->Commit(); });
}

std::string TOutput::LostGroup() const {
    return FFile ? FFile->LostGroup() : std::string();
}

TWriteTarget CheckOutput(const std::string& Path) {
    return AsOutput(Path, [&] {
        // Devices and FIFOs are not told apart here and go to CheckFileWritable too. An empty
        // TWriteTarget comes back for standard output and for a path naming one of our
        // descriptors, which TOutput writes without using it.
        if (Path.empty())
            RefuseClosedStream(STDOUT_FILENO);
        else if (!DescriptorOfPath(Path))
            return CheckFileWritable(Path);
        return TWriteTarget();
    });
}

bool IsStreamPath(const std::string& Path) noexcept {
    struct stat St {};
    return ::stat(Path.c_str(), &St) == 0 && IsStreamMode(St);
}

std::string Printable(std::string_view Text) {
    static constexpr char Hex[] = "0123456789abcdef";
    // Characters a terminal shows as nothing, or that reorder or break what follows: the format
    // characters (general category Cf: bidirectional controls, zero widths, tags and the like)
    // and the line and paragraph separators.
    static constexpr struct {
        char32_t First, Last;
    } Hidden[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
        {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
        {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
        {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
        {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    std::string Out;
    Out.reserve(Text.size());
    const auto IsHidden = [](char32_t C) {
        return std::any_of(std::begin(Hidden), std::end(Hidden),
                           [C](const auto& R) { return C >= R.First && C <= R.Last; });
    };
    const auto AppendHex = [&](char32_t C, int Digits) {
        for (int Shift = 4 * (Digits - 1); Shift >= 0; Shift -= 4)
            Out += Hex[(C >> Shift) & 0xF];
    };
    std::size_t I = 0;
    while (I < Text.size()) {
        const auto B = static_cast<unsigned char>(Text[I]);
        if (B >= 0x80) {
            // A whole well-formed sequence stays as it is; FindInvalidUtf8 tells where it ends.
            const std::size_t Len = B >= 0xF0 ? 4 : B >= 0xE0 ? 3 : 2;
            const std::string_view Seq = Text.substr(I, Len);
            // C1 controls (U+0080..U+009F) act on some terminals as their 7-bit forms do.
            const bool C1 =
                B == 0xC2 && Seq.size() == 2 && static_cast<unsigned char>(Seq[1]) < 0xA0;
            // A sequence that fails here is not skipped whole: one byte is written as \xNN and the
            // next turn starts at the byte after it. E2 followed by 'A' gives \xe2A, and U+009B,
            // the bytes C2 9B, gives \xc2\x9b.
            if (!C1 && Seq.size() == Len && FindInvalidUtf8(Seq) == std::string_view::npos) {
                char32_t C = B & (0x7F >> Len);
                for (std::size_t K = 1; K < Len; ++K)
                    C = (C << 6) | (static_cast<unsigned char>(Seq[K]) & 0x3F);
                if (!IsHidden(C)) {
                    Out += Seq;
                } else if (C <= 0xFFFF) {
                    Out += "\\u";
                    AppendHex(C, 4);
                } else {
                    Out += "\\U";
                    AppendHex(C, 8);
                }
                I += Len;
                continue;
            }
        }
        // Line feed and tab fall below 0x20 as well, so the result stays on one line; a line feed
        // becomes \x0a.
        if (B < 0x20 || B == 0x7F || B >= 0x80) {
            Out += "\\x";
            Out += Hex[B >> 4];
            Out += Hex[B & 0xF];
        } else if (B == '\\') {
            // Without the doubling, a text that spells out \x1b could not be told from an escape
            // byte written that way.
            Out += "\\\\";
        } else {
            Out += static_cast<char>(B);
        }
        ++I;
    }
    return Out;
}

} // namespace haw::cli
